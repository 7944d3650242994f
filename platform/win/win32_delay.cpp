#include "platform/win/win32_delay.h"

namespace sondral::win {

void Win32Delayer::Delay(std::uint32_t ms) {
  const std::uint32_t start = ::GetTickCount();
  for (;;) {
    application_.ProcessMessages();
    const std::uint32_t remaining = DelayRemainingMs(start, ::GetTickCount(), ms);
    if (remaining == 0) return;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, remaining, QS_ALLINPUT);
  }
}

}  // namespace sondral::win
