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

  // Makes the hidden owner window; false when the system refused it.
  [[nodiscard]] bool Initialize();
  HWND Handle() const { return window_.Handle(); }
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

 private:
  // The hidden owner window, a window of ours like every other; it hears the program gain and lose the activation.
  class OwnerWindow : public WindowBase {
   public:
    explicit OwnerWindow(Application& application) : application_(application) {}
    [[nodiscard]] bool Create();

   protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    Application& application_;
  };

  bool Dispatch(MSG& message);

  OwnerWindow window_{*this};
  HWND mainForm_ = nullptr;
};

}  // namespace sondral::win
