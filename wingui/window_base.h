#pragma once
// What every window of ours shares, top-level (Form) or child (ChildWindow): the binding of the object to its
// window (window_binding.h) through one window procedure, the paint, the pointer's shape, the hint and the mouse
// events, and the routing of the children's notifications back to their own objects.
#include <windows.h>

#include <functional>
#include <string>

#include "wingui/cursor_policy.h"

namespace sondral::win {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };  // the numbering the field handlers store

// A class of our own, registered on first use with the shared window procedure.
struct OwnClassArgs {
  const char* className = nullptr;
  const char* text = "";
  HWND parent = nullptr;  // the owner of a top-level window
  RECT bounds{};          // in the parent's client area, or on the screen for a top-level window
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT classStyle = CS_DBLCLKS;
  HBRUSH background = nullptr;  // for the class's whole life; nullptr: the window paints all of itself
  HICON icon = nullptr;
};

// Every CreateArgs places its window by a RECT (left, top, right, bottom); this one is at (left, top) with the given
// outer size. The display controls take their own size where a size is 0 (their CreateArgs say which).
constexpr RECT RectAt(int left, int top, int width = 0, int height = 0) {
  return {left, top, left + width, top + height};
}

class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;
  virtual ~WindowBase();

  HWND Handle() const { return hwnd_; }
  // The object of a window of ours (our own class, or a system control we subclassed); nullptr for any other.
  static WindowBase* FromHandle(HWND hwnd);

  void Invalidate() const;  // repaints later, without erasing
  void SetBounds(int left, int top, int width, int height);
  RECT Bounds() const;  // in the parent's client area (on the screen for a top-level window)
  RECT ClientRect() const;
  bool IsUnicode() const { return unicode_; }  // a Unicode window (a system control made so)

  std::string hint;  // shown by the hint window while the mouse rests on the window
  // The hint as it stands now; controls that keep their hint in a published property answer that.
  virtual const std::string& HintText() const { return hint; }
  CursorShape cursor = CursorShape::Default;  // over the client area, outside a busy span
  std::function<void(MouseButton, POINT)> onMouseDown;
  std::function<void(MouseButton, POINT)> onMouseUp;
  std::function<void(POINT)> onMouseMove;
  std::function<void()> onDoubleClick;

 protected:
  WindowBase() = default;
  [[nodiscard]] bool CreateOwnClass(const OwnClassArgs& args);
  // A system control made by the caller becomes this object's: subclassed, so its messages reach HandleMessage
  // and what it does not answer goes on to its own procedure. `unicode`: it was made a Unicode window.
  void Subclass(HWND hwnd, bool unicode);
  bool Subclassed() const { return systemProc_ != nullptr; }

  // Paint, cursor, mouse events and the children's notifications; everything else to DefaultHandling.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Our own classes paint all of themselves here; also for WM_PRINTCLIENT, when a transparent child asks.
  virtual void OnPaint(HDC) {}
  // DefWindowProc, or a subclassed control's own procedure.
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void RaiseMouseEvent(UINT message, LPARAM lParam);
  void RestoreSystemProc();

  HWND hwnd_ = nullptr;
  WNDPROC systemProc_ = nullptr;  // a subclassed system control's own procedure
  bool unicode_ = false;          // the window and its subclassing are Unicode
};

// Sends WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR* from a parent's window procedure to the child's object;
// true when handled.
bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace sondral::win
