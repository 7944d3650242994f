/*
 * Binds a top-level window to its Form object through GWLP_USERDATA and runs every message through
 * Guarded. An exception from a handler is therefore shown and answered with 0 instead of leaving
 * the window procedure. Create registers the class once, with double-click messages, the style's
 * icon and a solid background brush. HandleMessage turns WM_CREATE, WM_CLOSE, WM_PAINT and
 * WM_DESTROY into the virtual handlers.
 */
#include "platform/win/form.h"

#include "platform/win/callback_guard.h"
#include "platform/win/unique_handle.h"
namespace sondral::win {

// Unbinding first keeps the destroy messages away from an object whose derived part is already
// destroyed.
Form::~Form() {
  if (hwnd_) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

bool Form::Create(const FormStyle& style) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (!::GetClassInfoExA(instance, style.className, &existing)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &Form::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hIcon = style.icon;
    windowClass.hbrBackground = ::CreateSolidBrush(style.background);  // lives as long as the class
    windowClass.lpszClassName = style.className;
    if (!::RegisterClassExA(&windowClass)) return false;
  }
  const RECT& r = style.bounds;
  ::CreateWindowExA(style.exStyle, style.className, style.caption, style.style, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, style.owner, nullptr, instance, this);
  // Dispatch sets hwnd_ at WM_NCCREATE, during CreateWindowExA; WM_CREATE, and so OnCreate, also
  // run before that call returns.
  return hwnd_ != nullptr;
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] { return Dispatch(hwnd, message, wParam, lParam); });
}

LRESULT Form::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    form->hwnd_ = hwnd;
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!form) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_CLOSE:
      // A refused close query answers 0 and leaves the window standing. An accepted one calls
      // OnClose, and then DestroyWindow brings WM_DESTROY and so OnDestroy.
      if (OnCloseQuery()) {
        OnClose();
        ::DestroyWindow(hwnd_);
      }
      return 0;
    case WM_PAINT: {
      const PaintScope paint(hwnd_);
      OnPaint(paint.Dc());
      return 0;
    }
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return ::DefWindowProcA(hwnd_, message, wParam, lParam);
  }
}

}  // namespace sondral::win
