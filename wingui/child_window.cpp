#include "wingui/child_window.h"

#include <windowsx.h>

#include <string>

#include "platform/win/callback_guard.h"
#include "platform/win/unique_handle.h"
#include "wingui/window_binding.h"

namespace sondral::win {

ChildWindow::~ChildWindow() {
  if (hwnd_) {
    UnbindObject(hwnd_);
    RestoreSystemProc();
    ::DestroyWindow(hwnd_);
  }
}

// A subclassed window keeps the character set it was created with only if its procedures are set and called
// through the functions of that set.
void ChildWindow::RestoreSystemProc() {
  if (!systemProc_) return;
  const auto original = reinterpret_cast<LONG_PTR>(systemProc_);
  if (unicode_) {
    ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, original);
  } else {
    ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, original);
  }
}

LRESULT ChildWindow::CallSystemProc(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (unicode_) return ::CallWindowProcW(systemProc_, hwnd_, message, wParam, lParam);
  return ::CallWindowProcA(systemProc_, hwnd_, message, wParam, lParam);
}

ChildWindow* ChildWindow::FromHandle(HWND hwnd) {
  if (!hwnd || !(IsOfClass(hwnd, &OwnClassProc) || IsSubclassedWith(hwnd, &SubclassProc))) return nullptr;
  return BoundObject<ChildWindow>(hwnd);
}

void ChildWindow::SetBounds(int left, int top, int width, int height) {
  ::SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ChildWindow::Bounds() const {
  RECT rect{};
  ::GetWindowRect(hwnd_, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ChildWindow::SetFont(HFONT font) { ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

bool ChildWindow::CreateOwnClass(const char* className, HWND parent, const RECT& bounds, DWORD style,
                                 const char* text) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSA existing{};
  if (!::GetClassInfoA(instance, className, &existing)) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;  // our controls paint all of themselves
    windowClass.lpfnWndProc = &ChildWindow::OwnClassProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = className;
    if (!::RegisterClassA(&windowClass)) return false;
  }
  ::CreateWindowExA(0, className, text, style | WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                    bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr, instance, this);
  return hwnd_ != nullptr;
}

bool ChildWindow::CreateSystemClass(const SystemControlArgs& args) {
  const RECT& bounds = args.bounds;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  if (args.unicode) {
    // The class name is plain ASCII. Systems without Unicode windows fail the call.
    const std::wstring wideClass(args.className, args.className + std::char_traits<char>::length(args.className));
    hwnd_ = ::CreateWindowExW(args.exStyle, wideClass.c_str(), L"", args.style | WS_CHILD | WS_VISIBLE, bounds.left,
                              bounds.top, width, height, args.parent, nullptr, instance, nullptr);
  }
  unicode_ = hwnd_ != nullptr && ::IsWindowUnicode(hwnd_);
  if (!hwnd_) {
    hwnd_ = ::CreateWindowExA(args.exStyle, args.className, "", args.style | WS_CHILD | WS_VISIBLE, bounds.left,
                              bounds.top, width, height, args.parent, nullptr, instance, nullptr);
  }
  if (!hwnd_) return false;
  BindObject(hwnd_, this);
  const auto subclass = reinterpret_cast<LONG_PTR>(&ChildWindow::SubclassProc);
  systemProc_ = reinterpret_cast<WNDPROC>(unicode_ ? ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, subclass)
                                                   : ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, subclass));
  return true;
}

LRESULT CALLBACK ChildWindow::OwnClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] {
    ChildWindow* child = BindingOfMessage<ChildWindow>(hwnd, message, lParam);
    if (!child) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE) child->hwnd_ = hwnd;
    if (message == WM_NCDESTROY) {
      child->hwnd_ = nullptr;
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return child->HandleMessage(message, wParam, lParam);
  });
}

// Bound before it is installed and unbound as it is removed: the window is a ChildWindow whenever it runs.
LRESULT CALLBACK ChildWindow::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] {
    ChildWindow* child = BoundObject<ChildWindow>(hwnd);
    if (!child) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      child->RestoreSystemProc();
      UnbindObject(hwnd);
      const LRESULT result = child->CallSystemProc(message, wParam, lParam);
      child->hwnd_ = nullptr;
      child->systemProc_ = nullptr;
      return result;
    }
    return child->HandleMessage(message, wParam, lParam);
  });
}

LRESULT ChildWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  if (systemProc_) return CallSystemProc(message, wParam, lParam);
  return ::DefWindowProcA(hwnd_, message, wParam, lParam);
}

bool ChildWindow::RaiseMouseEvent(UINT message, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (onMouseDown) {
        onMouseDown(message == WM_LBUTTONDOWN   ? MouseButton::Left
                    : message == WM_RBUTTONDOWN ? MouseButton::Right
                                                : MouseButton::Middle,
                    at);
      }
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (onMouseUp) {
        onMouseUp(message == WM_LBUTTONUP   ? MouseButton::Left
                  : message == WM_RBUTTONUP ? MouseButton::Right
                                            : MouseButton::Middle,
                  at);
      }
      return false;
    case WM_MOUSEMOVE:
      if (onMouseMove) onMouseMove(at);
      return false;
    case WM_LBUTTONDBLCLK:
      if (onDoubleClick) {
        onDoubleClick();
        return true;
      }
      return false;
    default:
      return false;
  }
}

LRESULT ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!systemProc_ && message == WM_PAINT) {
    const PaintScope paint(hwnd_);
    OnPaint(paint.Dc());
    return 0;
  }
  if (!systemProc_ && message == WM_PRINTCLIENT) {
    OnPaint(reinterpret_cast<HDC>(wParam));  // a transparent child over it asks for its picture
    return 0;
  }
  if (!systemProc_ && message == WM_ERASEBKGND) return 1;
  if (message == WM_SETCURSOR && AnswerSetCursor(cursor, lParam)) return TRUE;
  if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) {
    // The control's own handling first (focus, caret), then the event, as a user of the control expects.
    const LRESULT result = message == WM_LBUTTONDBLCLK && onDoubleClick ? 0 : DefaultHandling(message, wParam, lParam);
    RaiseMouseEvent(message, lParam);
    return result;
  }
  LRESULT routed = 0;
  if (RouteToChild(message, wParam, lParam, routed)) return routed;
  return DefaultHandling(message, wParam, lParam);
}

bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (ChildWindow* child = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->OnCommand(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      ChildWindow* child = ChildWindow::FromHandle(header.hwndFrom);
      return child && child->OnNotify(header, result);
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlType == ODT_MENU) return false;  // hwndItem is then a menu
      ChildWindow* child = ChildWindow::FromHandle(item.hwndItem);
      if (!child || !child->OnDrawItem(item)) return false;
      result = TRUE;
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (ChildWindow* child = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = child->OnControlColor(reinterpret_cast<HDC>(wParam))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

}  // namespace sondral::win
