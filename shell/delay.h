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

}  // namespace sondral
