/*
 * Binds a child window to its ChildWindow object. Create registers the class once and passes
 * `this` through CreateWindowExA. WindowProc stores that pointer in GWLP_USERDATA at WM_NCCREATE
 * and forwards later messages to the virtual HandleMessage. WM_NCDESTROY and the destructor both
 * unbind, so no message reaches a destroyed object. HandleMessage skips the background erase and
 * brackets OnPaint with BeginPaint and EndPaint.
 */
#include "platform/win/child_window.h"

namespace sondral::win {

// The user data is cleared first, so the messages DestroyWindow sends fall to DefWindowProcA and
// not into an object whose derived part is already gone.
ChildWindow::~ChildWindow() {
  if (hwnd_) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

bool ChildWindow::Create(HWND parent, const char* className, const RECT& bounds, DWORD style, DWORD exStyle) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // A class already registered under this name is reused as it stands, with whatever window
  // procedure it was registered with.
  if (!::GetClassInfoExA(instance, className, &existing)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &ChildWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = className;
    if (!::RegisterClassExA(&windowClass)) return false;
  }
  ::CreateWindowExA(exStyle, className, "", style, bounds.left, bounds.top, bounds.right - bounds.left,
                    bounds.bottom - bounds.top, parent, nullptr, instance, this);
  // WindowProc sets hwnd_ at WM_NCCREATE, during CreateWindowExA, so the handle that call returns
  // need not be kept.
  return hwnd_ != nullptr;
}

void ChildWindow::Invalidate() const {
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void ChildWindow::RepaintNow() const {
  if (!hwnd_) return;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  ::UpdateWindow(hwnd_);
}

RECT ChildWindow::ClientRect() const {
  RECT r{0, 0, 0, 0};
  if (hwnd_) ::GetClientRect(hwnd_, &r);
  return r;
}

LRESULT CALLBACK ChildWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<ChildWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    window->hwnd_ = hwnd;
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  // Messages sent before WM_NCCREATE find no pointer yet and go to DefWindowProcA.
  auto* window = reinterpret_cast<ChildWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!window) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    window->hwnd_ = nullptr;
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return window->HandleMessage(message, wParam, lParam);
}

LRESULT ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the control paints all of its client area itself
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(hwnd_, &paint);
      OnPaint(dc);
      ::EndPaint(hwnd_, &paint);
      return 0;
    }
    default:
      return ::DefWindowProcA(hwnd_, message, wParam, lParam);
  }
}

LRESULT ChildWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace sondral::win
