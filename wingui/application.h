#pragma once
// The application object: a hidden owner window for every form (so no form gets a taskbar button),
// the title, the message loop with its hooks, and the standard display of an exception.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "wingui/form.h"

namespace sondral::win {

class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  [[nodiscard]] bool Initialize();
  HWND Handle() const { return hwnd_; }
  void SetTitle(const char* title);
  std::string Title() const;
  // Full path of the running executable.
  static std::string ExeName();

  // Runs the message loop until the main form's window is destroyed.
  void Run(HWND mainForm);
  // Shows a form modally: every other window of the program is disabled (ModalScope) and the loop, hooks included,
  // runs until the form is destroyed.
  void RunModal(Form& form);
  // Dispatches the messages already waiting, then returns.
  void ProcessMessages();
  void ShowException(const std::exception& error);

  // Sees every queued message before dispatch; true marks it handled (not dispatched).
  std::function<bool(MSG&)> onMessage;
  std::function<void()> onActivate;
  std::function<void()> onDeactivate;
  COLORREF hintColor = ::GetSysColor(COLOR_INFOBK);
  UINT hintPauseMs = 500;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool Dispatch(MSG& message);

  HWND hwnd_ = nullptr;
  HWND mainForm_ = nullptr;
};

}  // namespace sondral::win
