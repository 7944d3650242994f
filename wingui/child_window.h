#pragma once
// A child control bound to its C++ object (window_binding.h): our own window classes bind at WM_NCCREATE, system
// controls (EDIT, BUTTON) are subclassed. The parent (a Form, a Panel) routes WM_COMMAND, WM_NOTIFY, WM_DRAWITEM
// and WM_CTLCOLOR* back to the child's object, so each control owns its callbacks.
#include <windows.h>

#include <functional>
#include <string>

#include "wingui/cursor_policy.h"

namespace sondral::win {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };  // the numbering the field handlers store

// A system control to create and subclass.
struct SystemControlArgs {
  const char* className;  // "EDIT", "BUTTON"
  HWND parent;
  RECT bounds;      // in the parent's client area
  DWORD style = 0;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle = 0;
  // A Unicode window where the system has them, so text in any script shows as it is; else the usual one.
  bool unicode = false;
};

class ChildWindow {
 public:
  ChildWindow() = default;
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  virtual ~ChildWindow();

  HWND Handle() const { return hwnd_; }
  bool IsUnicode() const { return unicode_; }
  // The object of a child window of ours (our own class or subclassed by us); nullptr for any other window.
  static ChildWindow* FromHandle(HWND hwnd);
  void SetBounds(int left, int top, int width, int height);
  RECT Bounds() const;  // relative to the parent
  virtual void SetFont(HFONT font);

  std::string hint;  // shown by the hint window while the mouse rests on the control
  // The hint as it stands now; controls that keep their hint in a published property answer that.
  virtual const std::string& HintText() const { return hint; }
  CursorShape cursor = CursorShape::Default;  // over the client area, outside a busy span
  std::function<void(MouseButton, POINT)> onMouseDown;
  std::function<void(MouseButton, POINT)> onMouseUp;
  std::function<void(POINT)> onMouseMove;
  std::function<void()> onDoubleClick;

  // Notifications routed from the parent.
  virtual void OnCommand(WORD /*notification*/) {}
  // WM_NOTIFY: true when answered, with the answer in `result`.
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  // WM_DRAWITEM of an owner-drawn control: true when drawn.
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // Colours for WM_CTLCOLOR*: a brush for the background, or nullptr for the default.
  virtual HBRUSH OnControlColor(HDC) { return nullptr; }

 protected:
  // Our own registered class (registered on first use, with CS_DBLCLKS).
  [[nodiscard]] bool CreateOwnClass(const char* className, HWND parent, const RECT& bounds, DWORD style,
                                    const char* text = "");
  // A system class, subclassed so mouse messages reach the handlers.
  [[nodiscard]] bool CreateSystemClass(const SystemControlArgs& args);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Our own classes paint all of themselves here (no background erase); system controls paint as they do.
  virtual void OnPaint(HDC) {}
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK OwnClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool RaiseMouseEvent(UINT message, LPARAM lParam);

  LRESULT CallSystemProc(UINT message, WPARAM wParam, LPARAM lParam) const;
  void RestoreSystemProc();

  HWND hwnd_ = nullptr;
  WNDPROC systemProc_ = nullptr;  // set for subclassed system controls
  bool unicode_ = false;          // the window and its subclassing are Unicode
};

// Sends WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR* from a parent's window procedure to the child's object;
// true when handled.
bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace sondral::win
