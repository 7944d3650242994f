#include "platform/win/win32_clock.h"

#include <windows.h>

namespace sondral::win {
namespace {
constexpr UINT broadcastTimeoutMs = 1000;  // per window; a hung one is skipped at once
}

std::uint32_t Win32Clock::TickCountMs() { return ::GetTickCount(); }

bool Win32Clock::SetLocalTime(const LocalTime& time) {
  const SYSTEMTIME system{time.year, time.month,  time.dayOfWeek, time.day,
                          time.hour, time.minute, time.second,    time.milliseconds};
  return ::SetLocalTime(&system) != 0;
}

void Win32Clock::BroadcastTimeChange() {
  DWORD_PTR result = 0;
  ::SendMessageTimeoutA(HWND_BROADCAST, WM_TIMECHANGE, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, broadcastTimeoutMs,
                        &result);
}

}  // namespace sondral::win
