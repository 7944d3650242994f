#pragma once
// The parallel-port converters: the presence test, one 16-bit conversion, the 8-bit burst.
#include <cstdint>
#include <span>

#include "app/port_set.h"
#include "platform/port_access.h"

namespace sondral {

inline constexpr std::uint8_t ecrByteMode = 0x20;      // ECP mode field 001: bidirectional byte mode
inline constexpr std::uint8_t controlAutoFeed = 0x02;  // conversion start strobe, presence stimulus
inline constexpr std::uint8_t controlInput = 0x20;     // data register reads the lines
inline constexpr std::uint8_t controlReleased = 0x00;
inline constexpr std::uint8_t statusBusy = 0x80;

// 1 when a converter answers on the port set (its busy bit follows the auto-feed line inverted), else 0.
// Leaves the control register at 0.
[[nodiscard]] int ProbeAdc(PortAccess& access, const PortSet& ports);

// One conversion of the 16-bit converter, -512 .. +511. It never waits: the converter has the result on the
// lines by the time of the data read that follows the two control writes.
inline std::int16_t ReadConversion(PortAccess& access, const PortSet& ports) {
  access.OutByte(ports.controlPort, controlAutoFeed);
  access.OutByte(ports.controlPort, controlInput);
  const int d = access.InByte(ports.basePort);
  const int s = access.InByte(ports.statusPort);
  access.OutByte(ports.controlPort, controlReleased);
  return static_cast<std::int16_t>(4 * d + ((s >> 4) & 3) - 512);
}

// bytes.size() samples of the 8-bit converter, unsigned with 128 as zero; the caller disables interrupts.
void ReadBurst(PortAccess& access, const PortSet& ports, std::span<std::uint8_t> bytes);

}  // namespace sondral
