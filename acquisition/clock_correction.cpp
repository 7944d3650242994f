/*
 * Reads the date and time from the real-time clock chip through its index and data ports and sets
 * the system's local time from them. CorrectClock turns interrupts off and polls status register A
 * until no update is in progress, giving up after maxClockUpdateReads reads. It then reads the
 * seven BCD registers in the Register enum's order and turns interrupts back on before decoding. A
 * failure to decode or to set shows a message box and returns its own ClockCorrection value.
 */
#include "acquisition/clock_correction.h"

#include <array>

#include "acquisition/acquisition_messages.h"

namespace sondral {
namespace {

constexpr std::uint8_t statusA = 0x0A;
constexpr std::uint8_t updateInProgress = 0x80;

// The date and time registers, in the order they are read.
enum Register { Second, Minute, Hour, Day, Month, Year, Century, registerCount };
constexpr std::array<std::uint8_t, registerCount> registerIndex{0x00, 0x02, 0x04, 0x07, 0x08, 0x09, 0x32};

// A register is selected by writing its index to the index port, then read from the data port
// after one I/O delay.
std::uint8_t ReadClockRegister(PortAccess& ports, std::uint8_t index) {
  ports.OutByte(clockIndexPort, index);
  ports.IoDelay();
  return ports.InByte(clockDataPort);
}

// True as soon as one read of status register A shows the update-in-progress bit clear; false if
// every one of the maxClockUpdateReads reads saw it set.
bool WaitForUpdateEnd(PortAccess& ports) {
  for (std::uint32_t read = 0; read < maxClockUpdateReads; ++read) {
    if (!(ReadClockRegister(ports, statusA) & updateInProgress)) return true;
  }
  return false;
}

// The local time the registers give, or nothing when one is not BCD or out of its range.
std::optional<LocalTime> TimeFrom(const std::array<std::uint8_t, registerCount>& raw) {
  std::array<int, registerCount> v{};
  for (int r = 0; r < registerCount; ++r) {
    const std::optional<int> value = FromBcd(raw[r]);
    if (!value) return std::nullopt;
    v[r] = *value;
  }
  // Only each field's own range is checked, so day 31 passes here whatever the month.
  const bool inRange = v[Second] < 60 && v[Minute] < 60 && v[Hour] < 24 && v[Day] >= 1 && v[Day] <= 31 &&
                       v[Month] >= 1 && v[Month] <= 12;
  if (!inRange) return std::nullopt;
  auto u16 = [](int value) { return static_cast<std::uint16_t>(value); };
  // The year is century × 100 + year. Day of week is left at 0 and milliseconds are set to 500.
  return LocalTime{u16(v[Century] * 100 + v[Year]),
                   u16(v[Month]),
                   0,
                   u16(v[Day]),
                   u16(v[Hour]),
                   u16(v[Minute]),
                   u16(v[Second]),
                   500};
}

}  // namespace

std::optional<int> FromBcd(std::uint8_t value) {
  const int high = value >> 4;
  const int low = value & 0x0F;
  // A nibble above 9 is not BCD, as in 0x3A; 0x59 gives 5 × 10 + 9 = 59.
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

ClockCorrection CorrectClock(PortAccess& ports, Clock& clock, MessageBoxes& messages) {
  std::array<std::uint8_t, registerCount> raw{};
  {
    InterruptsOff interrupts(ports);
    if (!WaitForUpdateEnd(ports)) {
      // Interrupts go back on before the message box is shown, because the box waits for the user.
      interrupts.EnableNow();
      messages.Show(clockReadError);
      return ClockCorrection::ReadError;
    }
    for (int r = 0; r < registerCount; ++r) raw[r] = ReadClockRegister(ports, registerIndex[r]);
  }
  const std::optional<LocalTime> time = TimeFrom(raw);
  if (!time) {
    messages.Show(clockReadError);
    return ClockCorrection::ReadError;
  }
  if (!clock.SetLocalTime(*time)) {
    messages.Show(setLocalTimeError);
    return ClockCorrection::SetError;
  }
  // Other windows are told of the change only after the set succeeded.
  clock.BroadcastTimeChange();
  return ClockCorrection::Set;
}

}  // namespace sondral
