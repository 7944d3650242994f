#include "wingui/tray_icon.h"

#include <shellapi.h>

#include <cstring>

namespace sondral::win {

TrayIcon::~TrayIcon() {
  if (added_) Notify(NIM_DELETE);
}

bool TrayIcon::Create(const CreateArgs& args) {
  // Some shells add an icon for a window that is gone; its clicks would reach nobody.
  if (!::IsWindow(args.window)) return false;
  window_ = args.window;
  callbackMessage_ = args.callbackMessage;
  icon_ = args.icon;
  tip_ = args.tip;
  added_ = Notify(NIM_ADD);
  return added_;
}

bool TrayIcon::Notify(DWORD what) {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;  // the layout every shell understands
  data.hWnd = window_;
  data.uID = 1;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  std::strncpy(data.szTip, tip_.c_str(), 63);
  return ::Shell_NotifyIconA(what, &data) != 0;
}

bool TrayIcon::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
  if (message == taskbarCreated_ && taskbarCreated_ != 0) {
    added_ = Notify(NIM_ADD);
    return true;
  }
  if (message != callbackMessage_ || callbackMessage_ == 0) return false;
  if (lParam == WM_LBUTTONUP && onClick) onClick();
  if (lParam == WM_RBUTTONUP && onRightClick) onRightClick();
  return true;
}

}  // namespace sondral::win
