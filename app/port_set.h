#pragma once
// The parallel-port registers derived from the chosen base address.
#include <cstdint>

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

}  // namespace sondral
