#include "platform/win/win32_system_memory.h"

#include <windows.h>

namespace sondral::win {

MemoryStatus Win32SystemMemory::Status() {
  // The extended call reports more than 4 GiB; the systems of the 95 family only have the plain one.
  using GlobalMemoryStatusExFunction = BOOL(WINAPI*)(LPMEMORYSTATUSEX);
  const auto statusEx = reinterpret_cast<GlobalMemoryStatusExFunction>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GlobalMemoryStatusEx")));
  if (statusEx) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (statusEx(&status))
      return {status.dwMemoryLoad, status.ullTotalPhys, status.ullAvailPhys, status.ullAvailVirtual};
  }
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  ::GlobalMemoryStatus(&status);
  return {status.dwMemoryLoad, status.dwTotalPhys, status.dwAvailPhys, status.dwAvailVirtual};
}

}  // namespace sondral::win
