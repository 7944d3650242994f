#pragma once
// The notification-area icon: added at creation, removed at destruction, added again when the shell restarts.
#include <windows.h>

#include <functional>
#include <string>

namespace sondral::win {

class TrayIcon {
 public:
  TrayIcon() = default;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  struct CreateArgs {
    HWND window = nullptr;  // receives `callbackMessage` for mouse events on the icon; passes them to HandleMessage
    UINT callbackMessage = 0;
    HICON icon = nullptr;  // not owned
    std::string tip{};     // up to 63 characters show
  };
  // Adds the icon; false when the shell refused it (none runs, or the window is gone). A refused icon is still
  // added when the shell (re)starts.
  [[nodiscard]] bool Create(const CreateArgs& args);
  bool Added() const { return added_; }
  // True when the message was the icon's (a click, or the shell's restart).
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  std::function<void()> onClick;       // left button released
  std::function<void()> onRightClick;  // right button released

 private:
  bool Notify(DWORD what);
  HWND window_ = nullptr;
  UINT callbackMessage_ = 0;
  HICON icon_ = nullptr;
  std::string tip_;
  bool added_ = false;
  UINT taskbarCreated_ = ::RegisterWindowMessageA("TaskbarCreated");
};

}  // namespace sondral::win
