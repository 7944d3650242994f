#pragma once
// A child window bound to a C++ object: bound at WM_NCCREATE (pointer in GWLP_USERDATA), messages go to
// HandleMessage, and the binding is cleared at WM_NCDESTROY. Painting is opaque: no background erase.
#include <windows.h>

namespace sondral::win {

class ChildWindow {
 public:
  ChildWindow() = default;
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  virtual ~ChildWindow();

  // Registers the class on first use and creates the window inside `parent`; false when the system refused.
  [[nodiscard]] bool Create(HWND parent, const char* className, const RECT& bounds,
                            DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
  HWND Handle() const { return hwnd_; }
  // Marks the whole client area for the next paint.
  void Invalidate() const;
  // Paints now, if there is a window.
  void RepaintNow() const;
  RECT ClientRect() const;

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnPaint(HDC dc) { (void)dc; }
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace sondral::win
