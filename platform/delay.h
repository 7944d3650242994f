#pragma once
// `Delay`: a wait that keeps the program's window messages flowing, so runs and driver sequences are tested
// without a message loop.
#include <cstdint>

namespace sondral {

class Delayer {
 public:
  virtual ~Delayer() = default;
  // Returns once more than `ms` milliseconds have passed on the tick count, processing messages meanwhile.
  virtual void Delay(std::uint32_t ms) = 0;
};

// Milliseconds still to wait; 0 once more than `ms` have passed. Unsigned arithmetic keeps it right across the
// tick count's wrap after 49.7 days.
constexpr std::uint32_t DelayRemainingMs(std::uint32_t startTick, std::uint32_t nowTick, std::uint32_t ms) {
  const std::uint32_t elapsed = nowTick - startTick;
  return elapsed > ms ? 0 : ms - elapsed + 1;
}

// What a Delay needs of the platform's message queue.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  virtual std::uint32_t TickCountMs() = 0;
  // Dispatches the messages already waiting, then returns.
  virtual void ProcessMessages() = 0;
  // Sleeps until a message arrives or `timeoutMs` have passed (never spins).
  virtual void WaitForMessage(std::uint32_t timeoutMs) = 0;
};

// The Delay loop: process, then sleep until the next message or the deadline, until the time has passed.
void PumpDelay(MessagePump& pump, std::uint32_t ms);

}  // namespace sondral
