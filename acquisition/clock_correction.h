#pragma once
// Setting the system's local time from the PC's real-time clock chip (ports 0x70/0x71).
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/port_access.h"

namespace sondral {

inline constexpr std::uint16_t clockIndexPort = 0x70;
inline constexpr std::uint16_t clockDataPort = 0x71;

// Reads of status register A before the update is given up: a real update lasts about 2 ms and one port read
// takes about a microsecond, so this waits a few times longer than any update while never freezing the machine.
inline constexpr std::uint32_t maxClockUpdateReads = 20000;

enum class ClockCorrection { Set, ReadError, SetError };

// Two BCD digits to their value; nothing when a nibble is above 9.
std::optional<int> FromBcd(std::uint8_t value);

// Disables interrupts, waits for the end of a clock update, reads the date and time, enables interrupts (on
// every path), then sets the local time and tells every window. Failures are shown to the user here.
[[nodiscard]] ClockCorrection CorrectClock(PortAccess& ports, Clock& clock, MessageBoxes& messages);

}  // namespace sondral
