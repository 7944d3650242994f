#pragma once
// Hints: after the mouse has rested on a control with a hint for the pause, a small box with the hint text shows
// below the pointer, in the application's hint colour, until the pointer leaves the control.
#include <windows.h>

#include <string>

#include "platform/win/timer.h"

namespace sondral::win {

class HintWindow {
 public:
  HintWindow();
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;
  ~HintWindow();

  COLORREF color = ::GetSysColor(COLOR_INFOBK);
  UINT pauseMs = 500;
  // Called on every mouse move over a control: `control` is the window under the pointer.
  void MouseMovedOver(HWND control);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Check();
  void Show(const std::string& text);
  void Hide();
  void Paint();

  HWND hwnd_ = nullptr;
  HWND control_ = nullptr;  // the control whose hint is pending or shown
  DWORD restingSinceMs_ = 0;
  bool shown_ = false;
  Timer poll_;
};

}  // namespace sondral::win
