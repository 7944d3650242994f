/*
 * Ties a C++ object to its window in one of two ways. For a class of our own, WindowProc binds at
 * WM_NCCREATE from the creation parameter. For a system control, Subclass binds and then swaps in
 * SubclassProc. Both procedures pass messages to HandleMessage. It paints our own classes, answers
 * the cursor and raises mouse events after the default handling. It then routes the children's
 * notifications and leaves the rest to DefaultHandling. At WM_NCDESTROY the handle is cleared, so
 * the destructor does not destroy the window a second time.
 */
#include "wingui/window_base.h"

#include <windowsx.h>

#include "platform/win/callback_guard.h"
#include "platform/win/unique_handle.h"
#include "wingui/window_binding.h"

namespace sondral::win {

WindowBase::~WindowBase() {
  // Does nothing when the window was never created or WM_NCDESTROY has already cleared the handle.
  if (!hwnd_) return;
  // Unbinding and restoring the control's procedure before DestroyWindow sends the destruction
  // messages to DefWindowProc or the control's own procedure, not to this half-destroyed object.
  UnbindObject(hwnd_);
  RestoreSystemProc();
  ::DestroyWindow(hwnd_);
}

WindowBase* WindowBase::FromHandle(HWND hwnd) {
  // The procedure is checked before GWLP_USERDATA is read, because other windows keep their own
  // values there.
  if (!hwnd || !(IsOfClass(hwnd, &WindowProc) || IsSubclassedWith(hwnd, &SubclassProc))) return nullptr;
  return BoundObject<WindowBase>(hwnd);
}

bool WindowBase::CreateOwnClass(const OwnClassArgs& args) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // The class is registered only on first use. Later windows with the same class name keep that
  // registration, so their classStyle, icon and background are not applied.
  if (!::GetClassInfoExA(instance, args.className, &existing)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = args.classStyle;
    windowClass.lpfnWndProc = &WindowBase::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hIcon = args.icon;
    windowClass.hbrBackground = args.background;
    windowClass.lpszClassName = args.className;
    if (!::RegisterClassExA(&windowClass)) return false;
  }
  const RECT& r = args.bounds;
  // The window binds itself at WM_NCCREATE; a creation that fails after that has already unbound it.
  ::CreateWindowExA(args.exStyle, args.className, args.text, args.style, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, args.parent, nullptr, instance, this);
  // WindowProc sets hwnd_ at WM_NCCREATE and clears it at WM_NCDESTROY, so hwnd_ alone tells
  // whether creation succeeded.
  return hwnd_ != nullptr;
}

void WindowBase::Subclass(HWND hwnd, bool unicode) {
  hwnd_ = hwnd;
  unicode_ = unicode;
  BindObject(hwnd_, this);  // bound before the procedure runs
  const auto subclass = reinterpret_cast<LONG_PTR>(&WindowBase::SubclassProc);
  // The call for the window's own character set returns its real previous procedure. That
  // procedure is kept for DefaultHandling and RestoreSystemProc.
  systemProc_ = reinterpret_cast<WNDPROC>(unicode_ ? ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, subclass)
                                                   : ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, subclass));
}

// A subclassed window keeps the character set it was created with only if its procedures are set and called
// through the functions of that set.
void WindowBase::RestoreSystemProc() {
  // Own-class windows, and controls already past WM_NCDESTROY, have no procedure to restore.
  if (!systemProc_) return;
  const auto original = reinterpret_cast<LONG_PTR>(systemProc_);
  if (unicode_) {
    ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, original);
  } else {
    ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, original);
  }
}

void WindowBase::Invalidate() const {
  // Does nothing before creation or after WM_NCDESTROY.
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void WindowBase::SetBounds(int left, int top, int width, int height) {
  ::SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WindowBase::Bounds() const {
  RECT rect{};
  ::GetWindowRect(hwnd_, &rect);
  // GetWindowRect answers in screen coordinates, so a child's rectangle is mapped into its
  // parent's client area. With the parent's client origin at screen (100,50) and the child at
  // (110,60), the result is (10,10).
  if (::GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) {
    ::MapWindowPoints(nullptr, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

RECT WindowBase::ClientRect() const {
  RECT rect{0, 0, 0, 0};
  if (hwnd_) ::GetClientRect(hwnd_, &rect);
  return rect;
}

LRESULT CALLBACK WindowBase::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] {
    WindowBase* window = BindingOfMessage<WindowBase>(hwnd, message, lParam);
    if (!window) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // The handle is set before CreateWindowEx returns, so HandleMessage already has it at
    // WM_NCCREATE and WM_CREATE.
    if (message == WM_NCCREATE) window->hwnd_ = hwnd;
    // WM_NCDESTROY does not reach HandleMessage. Clearing the handle here makes the destructor,
    // Invalidate and ClientRect do nothing afterwards.
    if (message == WM_NCDESTROY) {
      window->hwnd_ = nullptr;
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return window->HandleMessage(message, wParam, lParam);
  });
}

// Bound before it is installed and unbound as it is removed: the window is ours whenever it runs.
LRESULT CALLBACK WindowBase::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&] {
    WindowBase* window = BoundObject<WindowBase>(hwnd);
    if (!window) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // The procedure is restored and the object unbound first. DefaultHandling still needs the
    // handle and systemProc_, so both are cleared only after it returns.
    if (message == WM_NCDESTROY) {
      window->RestoreSystemProc();
      UnbindObject(hwnd);
      const LRESULT result = window->DefaultHandling(message, wParam, lParam);
      window->hwnd_ = nullptr;
      window->systemProc_ = nullptr;
      return result;
    }
    return window->HandleMessage(message, wParam, lParam);
  });
}

LRESULT WindowBase::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  // Own-class windows go to DefWindowProcA. A subclassed control gets CallWindowProc for its own
  // character set, so its messages keep their text encoding.
  if (!systemProc_) return ::DefWindowProcA(hwnd_, message, wParam, lParam);
  if (unicode_) return ::CallWindowProcW(systemProc_, hwnd_, message, wParam, lParam);
  return ::CallWindowProcA(systemProc_, hwnd_, message, wParam, lParam);
}

namespace {

// Anything other than a right or middle button message counts as Left, including WM_LBUTTONDOWN
// and WM_LBUTTONUP.
MouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

}  // namespace

void WindowBase::RaiseMouseEvent(UINT message, LPARAM lParam) {
  // GET_X_LPARAM and GET_Y_LPARAM are signed, so a captured pointer left of or above the client
  // area gives negative coordinates.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (onMouseDown) onMouseDown(ButtonOf(message), at);
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (onMouseUp) onMouseUp(ButtonOf(message), at);
      return;
    case WM_MOUSEMOVE:
      if (onMouseMove) onMouseMove(at);
      return;
    // Only the left button's double click raises onDoubleClick. Right and middle double clicks
    // raise no event.
    case WM_LBUTTONDBLCLK:
      if (onDoubleClick) onDoubleClick();
      return;
    default:
      return;
  }
}

// The wheel's lParam holds screen coordinates. The first taker whose window rectangle contains the
// point gets the message, so the order of the list decides overlaps. Uncreated takers are skipped,
// and the result is false when no taker matched.
bool PassWheelTo(std::initializer_list<const WindowBase*> takers, WPARAM wParam, LPARAM lParam) {
  const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  for (const WindowBase* taker : takers) {
    RECT bounds{};
    if (!taker->Handle() || !::GetWindowRect(taker->Handle(), &bounds) || !::PtInRect(&bounds, screen)) continue;
    ::SendMessageA(taker->Handle(), WM_MOUSEWHEEL, wParam, lParam);
    return true;
  }
  return false;
}

LRESULT WindowBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Subclassed system controls skip this block and keep painting through their own procedure.
  if (!systemProc_) {  // a system control paints as it does
    if (message == WM_PAINT) {
      const PaintScope paint(hwnd_);
      OnPaint(paint.Dc());
      return 0;
    }
    if (message == WM_PRINTCLIENT) {
      // WM_PRINTCLIENT carries in wParam the device context to draw into.
      OnPaint(reinterpret_cast<HDC>(wParam));
      return 0;
    }
  }
  // TRUE for WM_SETCURSOR tells the system the cursor is already set. When AnswerSetCursor
  // declines, the message goes on to the default handling below.
  if (message == WM_SETCURSOR && AnswerSetCursor(cursor, lParam)) return TRUE;
  // The range covers pointer movement and the left, right and middle buttons. It leaves out the
  // wheel, which goes on to RouteToChild and DefaultHandling.
  if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) {
    // The window's own handling first (focus, caret), then the event, as a user of the control expects; a double
    // click that has a handler is not also a click.
    const LRESULT result = message == WM_LBUTTONDBLCLK && onDoubleClick ? 0 : DefaultHandling(message, wParam, lParam);
    RaiseMouseEvent(message, lParam);
    return result;
  }
  // Notifications that reach a parent are handed to the child's object, and its result is returned
  // when the child handled them.
  LRESULT routed = 0;
  if (RouteToChild(message, wParam, lParam, routed)) return routed;
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace sondral::win
