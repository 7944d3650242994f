#pragma once
// The system's clock: tick count, setting the local time, telling every window about it.
#include "platform/clock.h"

namespace sondral::win {

class Win32Clock : public Clock {
 public:
  std::uint32_t TickCountMs() override;
  bool SetLocalTime(const LocalTime& time) override;
  void BroadcastTimeChange() override;
};

}  // namespace sondral::win
