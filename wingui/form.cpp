#include "wingui/form.h"

#include "wingui/application.h"
#include "wingui/modal_scope.h"

namespace sondral::win {

bool Form::Create(const CreateArgs& args) {
  creationFailed_ = false;
  HBRUSH background = nullptr;
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (!::GetClassInfoExA(instance, args.className, &existing)) {
    background = ::CreateSolidBrush(args.background);  // lives as long as the class
  }
  return CreateOwnClass({.className = args.className,
                         .text = args.caption,
                         .parent = args.owner,
                         .bounds = args.bounds,
                         .style = args.style,
                         .exStyle = args.exStyle,
                         .background = background,
                         .icon = args.icon});
}

bool Form::ShowModal(Application& application, const CreateArgs& args) {
  if (!Create(args)) return false;
  application.RunModal(*this);
  return true;
}

Form* Form::FromHandle(HWND hwnd) { return dynamic_cast<Form*>(WindowBase::FromHandle(hwnd)); }

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
        ::DestroyWindow(Handle());
      }
      return 0;
    case WM_PRINTCLIENT: {  // a transparent control over the form asks for its picture
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const RECT client = ClientRect();
      ::FillRect(dc, &client, reinterpret_cast<HBRUSH>(::GetClassLongPtrA(Handle(), GCLP_HBRBACKGROUND)));
      OnPaint(dc);
      return 0;
    }
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return DefaultHandling(message, wParam, lParam);
    case WM_KEYDOWN:
      if (OnKeyDown(wParam)) return 0;
      return DefaultHandling(message, wParam, lParam);
    case WM_DESTROY:
      // Not after a failed creation: the bar's OnDestroy ends the message loop, and the quit message would close
      // the message box that tells the user about the failure before anyone could read it.
      if (!creationFailed_) OnDestroy();
      return 0;
    default:
      return WindowBase::HandleMessage(message, wParam, lParam);
  }
}

RECT CenteredOnScreen(int width, int height) {
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace sondral::win
