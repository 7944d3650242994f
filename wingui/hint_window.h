#pragma once
// Hints: after the mouse has rested on a window of ours with a hint for the pause, a small box with the hint text
// shows below the pointer, in the application's hint colour, until the pointer leaves the window. A control without
// a hint of its own shows its parent's (a label on a form shows the form's).
#include <windows.h>

#include <string>

#include "wingui/timer.h"
#include "wingui/window_base.h"

namespace sondral::win {

// The hint over `window`: its own, else its nearest parent's that has one. Only windows of ours are read (forms
// and child controls, each looked up by its kind); any other window has none.
std::string HintAt(HWND window);

class HintWindow : public WindowBase {
 public:
  struct CreateArgs {
    COLORREF color = ::GetSysColor(COLOR_INFOBK);
    UINT pauseMs = 500;  // the pointer's rest before the hint shows
  };

  HintWindow();
  // Makes the (hidden) hint window; false when the system refused it. Until it is made no hint shows.
  [[nodiscard]] bool Create(const CreateArgs& args);
  // Called on every mouse move over a window of the program: `control` is the window under the pointer.
  void MouseMovedOver(HWND control);

 protected:
  void OnPaint(HDC dc) override;

 private:
  void Check();
  void Show(const std::string& text);
  void Hide();

  COLORREF color_ = ::GetSysColor(COLOR_INFOBK);
  UINT pauseMs_ = 500;
  HWND control_ = nullptr;  // the control whose hint is pending or shown
  DWORD restingSinceMs_ = 0;
  bool shown_ = false;
  Timer poll_;
};

}  // namespace sondral::win
