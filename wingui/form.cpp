#include "wingui/form.h"

#include "platform/win/callback_guard.h"
#include "wingui/child_window.h"
#include "wingui/cursor_policy.h"
#include "wingui/modal_scope.h"
#include "platform/win/unique_handle.h"
#include "wingui/window_binding.h"

namespace sondral::win {

Form::~Form() {
  if (hwnd_) {
    UnbindObject(hwnd_);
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
  creationFailed_ = false;
  const RECT& r = style.bounds;
  ::CreateWindowExA(style.exStyle, style.className, style.caption, style.style, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, style.owner, nullptr, instance, this);
  return hwnd_ != nullptr;
}

Form* Form::FromHandle(HWND hwnd) {
  if (!hwnd || !IsOfClass(hwnd, &WindowProc)) return nullptr;
  return BoundObject<Form>(hwnd);
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] {
    Form* form = BindingOfMessage<Form>(hwnd, message, lParam);
    if (!form) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE) form->hwnd_ = hwnd;
    if (message == WM_NCDESTROY) {
      form->hwnd_ = nullptr;
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
  });
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteToChild(message, wParam, lParam, routed)) return routed;
  switch (message) {
    case WM_CREATE:
      if (OnCreate()) return 0;
      creationFailed_ = true;
      return -1;  // CreateWindowEx destroys the window and fails
    case WM_CLOSE:
      if (OnCloseQuery()) {
        OnClose();
        // The other windows take input again before this one goes, so the system hands the activation back to
        // them and not to another program.
        if (modalScope_) modalScope_->End();
        ::DestroyWindow(hwnd_);
      }
      return 0;
    case WM_PAINT: {
      const PaintScope paint(hwnd_);
      OnPaint(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT: {  // a transparent control over the form asks for its picture
      const HDC dc = reinterpret_cast<HDC>(wParam);
      RECT client;
      ::GetClientRect(hwnd_, &client);
      ::FillRect(dc, &client, reinterpret_cast<HBRUSH>(::GetClassLongPtrA(hwnd_, GCLP_HBRBACKGROUND)));
      OnPaint(dc);
      return 0;
    }
    case WM_SETCURSOR:
      if (AnswerSetCursor(CursorShape::Default, lParam)) return TRUE;
      return ::DefWindowProcA(hwnd_, message, wParam, lParam);
    case WM_DESTROY:
      // Not after a failed creation: the bar's OnDestroy ends the message loop, and the quit message would close
      // the message box that tells the user about the failure before anyone could read it.
      if (!creationFailed_) OnDestroy();
      return 0;
    default:
      return ::DefWindowProcA(hwnd_, message, wParam, lParam);
  }
}

}  // namespace sondral::win
