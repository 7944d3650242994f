/*
 * Runs the Delay wait over a MessagePump.
 */
#include "platform/delay.h"

namespace sondral {

void PumpDelay(MessagePump& pump, std::uint32_t ms) {
  const std::uint32_t start = pump.TickCountMs();
  for (;;) {
    pump.ProcessMessages();
    // Example: ms 10 with 4 elapsed sleeps 7; the loop ends once elapsed exceeds 10.
    const std::uint32_t remaining = DelayRemainingMs(start, pump.TickCountMs(), ms);
    if (remaining == 0) return;
    pump.WaitForMessage(remaining);
  }
}

}  // namespace sondral
