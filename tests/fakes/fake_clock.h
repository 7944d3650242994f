#pragma once
// A clock that records the times it was asked to set, can refuse them, and whose tick count a test moves.
#include <vector>

#include "platform/clock.h"

namespace sondral::testing {

class FakeClock : public Clock {
 public:
  std::uint32_t tickMs = 0;
  std::uint32_t tickStepMs = 0;  // added after every read of the tick count
  bool refuseSet = false;
  std::vector<LocalTime> setRequests;
  int broadcasts = 0;

  std::uint32_t TickCountMs() override {
    const std::uint32_t now = tickMs;
    tickMs += tickStepMs;
    return now;
  }
  bool SetLocalTime(const LocalTime& time) override {
    setRequests.push_back(time);
    return !refuseSet;
  }
  void BroadcastTimeChange() override { ++broadcasts; }
};

}  // namespace sondral::testing
