#pragma once
// The machine's clock as the acquisition sees it, so the clock correction and the waits run in tests without
// ever setting this machine's time.
#include <cstdint>
#include <optional>

namespace sondral {

// A local date and time as the system takes it.
struct LocalTime {
  std::uint16_t year;
  std::uint16_t month;      // 1 .. 12
  std::uint16_t dayOfWeek;  // ignored when setting
  std::uint16_t day;        // 1 .. 31
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
  std::uint16_t milliseconds;
  bool operator==(const LocalTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The system's millisecond tick count; it wraps after 49.7 days.
  virtual std::uint32_t TickCountMs() = 0;
  [[nodiscard]] virtual bool SetLocalTime(const LocalTime& time) = 0;
  // Tells every top-level window that the time changed; a hung window is skipped, never waited for.
  virtual void BroadcastTimeChange() = 0;
};

// Keeps the simulated device from setting the real clock: when the port layer is the simulation, the clock chip
// it answers for is made up, so the time is only recorded. Otherwise every call goes to the real clock.
class DeviceGuardedClock : public Clock {
 public:
  DeviceGuardedClock(Clock& real, bool deviceSimulated) : real_(real), deviceSimulated_(deviceSimulated) {}

  std::uint32_t TickCountMs() override { return real_.TickCountMs(); }
  bool SetLocalTime(const LocalTime& time) override {
    if (!deviceSimulated_) return real_.SetLocalTime(time);
    recorded_ = time;
    return true;
  }
  void BroadcastTimeChange() override {
    if (!deviceSimulated_) real_.BroadcastTimeChange();
  }
  // The last time a simulated device asked for.
  const std::optional<LocalTime>& Recorded() const { return recorded_; }

 private:
  Clock& real_;
  bool deviceSimulated_;
  std::optional<LocalTime> recorded_;
};

}  // namespace sondral
