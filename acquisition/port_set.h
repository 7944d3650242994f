#pragma once
// The parallel-port registers derived from the chosen base address.
#include <cstdint>
#include <string>

#include "app/process_values.h"

namespace sondral {

struct PortSet {
  std::uint16_t basePort;     // data register
  std::uint16_t statusPort;   // status register
  std::uint16_t controlPort;  // control register
  std::uint16_t eppDataPort;  // EPP data register: the 8-bit converter's samples
  std::uint16_t ecrPort;      // extended control register of an ECP port
};

constexpr PortSet PortSetFor(std::uint16_t basePort) {
  return {basePort, static_cast<std::uint16_t>(basePort + 1), static_cast<std::uint16_t>(basePort + 2),
          static_cast<std::uint16_t>(basePort + 4), static_cast<std::uint16_t>(basePort + 0x402)};
}

// The process's current port set.
PortSet CurrentPortSet(const ProcessValues& values);

// The port menu action for base address 0x378, 0x278 or 0x3BC: sets the whole port set and answers the caption
// of the port item ("Port  378").
std::string ChoosePort(ProcessValues& values, std::uint16_t basePort);

}  // namespace sondral
