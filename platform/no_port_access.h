#pragma once
// The port layer where the system gives no way to the ports: writes go nowhere, reads see floating lines (0xFF),
// so the presence test finds no converter and test mode still works.
#include <algorithm>

#include "platform/port_access.h"

namespace sondral {

class NoPortAccess : public PortAccess {
 public:
  void OutByte(std::uint16_t, std::uint8_t) override {}
  std::uint8_t InByte(std::uint16_t) override { return 0xFF; }
  void InBytes(std::uint16_t, std::span<std::uint8_t> bytes) override {
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xFF});
  }
  void DisableInterrupts() override {}
  void EnableInterrupts() override {}
  void IoDelay() override {}
};

}  // namespace sondral
