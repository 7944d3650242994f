#pragma once
// A top-level window at a known place on the bench's screen to hold the controls under test, and a message pump
// that runs for a given time so real timers tick.
#include <windows.h>

#include <string>

#include "wingui/form.h"

namespace sondral::win::testing {

class TestHost : public Form {
 public:
  explicit TestHost(int width = 400, int height = 300, int left = 40, int top = 40) {
    created = Create({.className = "SondralTestHost",
                      .caption = "Controls under test",
                      .style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                      .exStyle = WS_EX_TOPMOST,
                      .bounds = RectAt(left, top, width, height),
                      .background = RGB(192, 192, 192)});
  }
  bool created = false;
};

// One host for the whole run: creating and destroying a top-level window costs seconds under Wine.
inline TestHost& Host() {
  static TestHost host;
  return host;
}

// Returns the longest stretch (ms) in which no message was looked at: a measure of how undisturbed the run was.
inline DWORD PumpFor(DWORD ms) {
  const DWORD start = ::GetTickCount();
  DWORD last = start;
  DWORD longestGap = 0;
  MSG message;
  do {
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    ::Sleep(1);
    const DWORD now = ::GetTickCount();
    if (now - last > longestGap) longestGap = now - last;
    last = now;
  } while (::GetTickCount() - start < ms);
  return longestGap;
}

inline std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

// A handle that named a window once: a parent no child can be made on.
inline HWND GoneWindow() {
  const HWND window = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, Host().Handle(), nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr);
  ::DestroyWindow(window);
  return window;
}

// Client point of `window` as a mouse message's lParam, and the cursor put there.
inline LPARAM PointAt(HWND window, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(window, &p);
  ::SetCursorPos(p.x, p.y);
  return MAKELPARAM(x, y);
}

}  // namespace sondral::win::testing
