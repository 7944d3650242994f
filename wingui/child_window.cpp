/*
 * Binds child controls to their C++ objects and routes the parent's notifications back to them.
 * Our own classes are created through WindowBase with WS_CHILD and WS_VISIBLE added, and with
 * double-click and redraw-on-resize class styles. System controls are created, as Unicode windows
 * first when asked, and then subclassed. RouteToChild serves a parent's window procedure: it finds
 * the control by handle and hands it the message. It returns false when no object of ours answers,
 * so the parent falls back to its default.
 */
#include "wingui/child_window.h"

#include <string>

namespace sondral::win {

// The dynamic_cast yields nullptr when the handle's object is a WindowBase but not a ChildWindow,
// such as a form.
ChildWindow* ChildWindow::FromHandle(HWND hwnd) { return dynamic_cast<ChildWindow*>(WindowBase::FromHandle(hwnd)); }

// An lParam of TRUE asks the control to redraw at once in the new font.
void ChildWindow::SetFont(HFONT font) { ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

bool ChildWindow::CreateOwnClass(const char* className, HWND parent, const RECT& bounds, DWORD style) {
  return WindowBase::CreateOwnClass({.className = className,
                                     .parent = parent,
                                     .bounds = bounds,
                                     .style = style | WS_CHILD | WS_VISIBLE,
                                     .classStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW});
}

bool ChildWindow::CreateSystemClass(const SystemControlArgs& args) {
  const RECT& bounds = args.bounds;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  HWND hwnd = nullptr;
  if (args.unicode) {
    // The class name is plain ASCII. Systems without Unicode windows fail the call.
    const std::wstring wideClass(args.className, args.className + std::char_traits<char>::length(args.className));
    hwnd = ::CreateWindowExW(args.exStyle, wideClass.c_str(), L"", args.style | WS_CHILD | WS_VISIBLE, bounds.left,
                             bounds.top, width, height, args.parent, nullptr, instance, nullptr);
  }
  // The flag passed to Subclass is read from the created window, not from args; an ANSI fallback
  // always passes false.
  const bool unicode = hwnd != nullptr && ::IsWindowUnicode(hwnd);
  if (!hwnd) {
    hwnd = ::CreateWindowExA(args.exStyle, args.className, "", args.style | WS_CHILD | WS_VISIBLE, bounds.left,
                             bounds.top, width, height, args.parent, nullptr, instance, nullptr);
  }
  if (!hwnd) return false;
  Subclass(hwnd, unicode);
  return true;
}

LRESULT ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Subclassed() && message == WM_ERASEBKGND) return 1;  // our own classes paint all of themselves
  return WindowBase::HandleMessage(message, wParam, lParam);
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
      // For WM_NOTIFY, lParam points at the NMHDR, whose hwndFrom names the sending control.
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      ChildWindow* child = ChildWindow::FromHandle(header.hwndFrom);
      return child && child->OnNotify(header, result);
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlType == ODT_MENU) return false;  // hwndItem is then a menu
      ChildWindow* child = ChildWindow::FromHandle(item.hwndItem);
      if (!child || !child->OnDrawItem(item)) return false;
      // TRUE tells the system the item was drawn.
      result = TRUE;
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (ChildWindow* child = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam))) {
        // A nullptr brush leaves the message unanswered, so the parent's default and the system
        // colours apply.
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
