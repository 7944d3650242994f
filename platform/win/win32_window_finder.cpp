#include "platform/win/win32_window_finder.h"

#include <windows.h>

namespace sondral {
namespace {

constexpr UINT messageTimeoutMs = 2000;

HWND Hwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
WindowId Id(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }

void SendBounded(WindowId window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  ::SendMessageTimeoutA(Hwnd(window), message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NORMAL, messageTimeoutMs,
                        &result);
}

// GetAncestor is missing from the oldest systems; a child's parent chain ends at its top-level window.
HWND TopLevelOf(HWND window) {
  while (window && (static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)) & WS_CHILD)) {
    HWND parent = ::GetParent(window);
    if (!parent) break;
    window = parent;
  }
  return window;
}

}  // namespace

WindowId Win32WindowFinder::FindTopLevel(const char* className, const char* title) {
  return Id(::FindWindowA(className, title));
}

WindowId Win32WindowFinder::FindChild(WindowId parent, const char* className, const char* title) {
  if (parent == noWindow) return noWindow;  // a null parent would search every top-level window
  return Id(::FindWindowExA(Hwnd(parent), nullptr, className, title));
}

bool Win32WindowFinder::SetForeground(WindowId window) {
  if (window == noWindow || !::IsWindow(Hwnd(window))) return false;
  // A plot is an MDI child: its frame comes to the front and the plot becomes the frame's active child
  // (some systems refuse to bring a child window itself to the foreground).
  const HWND topLevel = TopLevelOf(Hwnd(window));
  if (!::SetForegroundWindow(topLevel)) return false;
  // Another program takes the focus when it next handles its messages (so under Wine); a round trip through
  // its queue makes sure the keys sent next reach it and not the window that had the focus before.
  SendBounded(Id(topLevel), WM_NULL, 0, 0);
  if (topLevel != Hwnd(window)) {
    const HWND parent = ::GetParent(Hwnd(window));
    char className[16] = {};
    ::GetClassNameA(parent, className, sizeof className);
    if (::lstrcmpiA(className, "MDIClient") == 0) {
      SendBounded(Id(parent), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Hwnd(window)), 0);
    }
  }
  return true;
}

bool Win32WindowFinder::ShowMaximized(WindowId window) {
  if (window == noWindow || !::IsWindow(Hwnd(window))) return false;
  const bool wasVisible = ::IsWindowVisible(Hwnd(window)) != FALSE;
  // Posted: ShowWindow on another program's window waits for that program.
  ::ShowWindowAsync(Hwnd(window), SW_SHOWMAXIMIZED);
  return wasVisible;
}

bool Win32WindowFinder::HasVisibleStyle(WindowId window) {
  return (static_cast<DWORD>(::GetWindowLongA(Hwnd(window), GWL_STYLE)) & WS_VISIBLE) != 0;
}

void Win32WindowFinder::PressButton(WindowId button) { SendBounded(button, BM_CLICK, 0, 0); }

void Win32WindowFinder::Close(WindowId window) { SendBounded(window, WM_CLOSE, 0, 0); }

void Win32WindowFinder::SetText(WindowId window, const std::string& text) {
  SendBounded(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

WindowId Win32WindowFinder::TopLevelAt(std::int32_t x, std::int32_t y) {
  return Id(TopLevelOf(::WindowFromPoint(POINT{x, y})));
}

std::uint32_t Win32WindowFinder::ProcessOf(WindowId window) {
  if (window == noWindow) return 0;
  DWORD process = 0;
  ::GetWindowThreadProcessId(Hwnd(window), &process);
  return process;
}

}  // namespace sondral
