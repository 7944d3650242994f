#pragma once
// While it lives, sees every window of one class this thread starts to make (its handle exists, nothing has reached
// it yet) and may refuse it, as the system does when it runs short of window resources: shows what a creation that
// fails leaves behind, for windows that no bad parent can fail.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

namespace sondral::win::testing {

class WindowCreationWatch {
 public:
  // `onCreate` answers true to refuse the window.
  WindowCreationWatch(std::string className, std::function<bool(HWND)> onCreate)
      : className_(std::move(className)), onCreate_(std::move(onCreate)) {
    watching_ = this;
    hook_ = ::SetWindowsHookExA(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
  }
  WindowCreationWatch(const WindowCreationWatch&) = delete;
  WindowCreationWatch& operator=(const WindowCreationWatch&) = delete;
  ~WindowCreationWatch() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
    watching_ = nullptr;
  }
  bool Installed() const { return hook_ != nullptr; }
  int seen = 0;  // windows of the class that were being made

 private:
  // A hook procedure has no place for a pointer of its own: the one watch alive answers.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && watching_) {
      const auto window = reinterpret_cast<HWND>(wParam);
      char name[256] = {};
      ::GetClassNameA(window, name, sizeof name);
      if (watching_->className_ == name) {
        ++watching_->seen;
        if (watching_->onCreate_(window)) return 1;  // the window is destroyed and CreateWindowEx answers null
      }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  inline static WindowCreationWatch* watching_ = nullptr;
  std::string className_;
  std::function<bool(HWND)> onCreate_;
  HHOOK hook_ = nullptr;
};

// Refuses every window of the class.
class RefuseWindowsOfClass : public WindowCreationWatch {
 public:
  explicit RefuseWindowsOfClass(std::string className)
      : WindowCreationWatch(std::move(className), [](HWND) { return true; }) {}
};

}  // namespace sondral::win::testing
