#include "platform/win/win32_instance_system.h"

namespace sondral {

bool Win32InstanceSystem::MarkerExisted() {
  const HANDLE marker = ::CreateSemaphoreA(nullptr, 0, 1, markerName_.c_str());
  const DWORD error = ::GetLastError();
  marker_.Reset(marker);
  return error == ERROR_ALREADY_EXISTS;
}

InstanceSystem::WindowId Win32InstanceSystem::FindTopLevel(const char* className, const char* caption) {
  return reinterpret_cast<WindowId>(::FindWindowA(className, caption));
}

void Win32InstanceSystem::ShowAndBringForward(WindowId window) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  ::ShowWindow(hwnd, SW_SHOW);
  ::SetForegroundWindow(hwnd);
}

}  // namespace sondral
