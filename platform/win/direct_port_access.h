#pragma once
// Ports through the processor's own in/out/insb/cli/sti. Only where the system lets an application run them
// (Windows 95/98/ME); elsewhere they fault, so only ChoosePortAccess makes one, after asking the system.
#include "platform/port_access.h"

namespace sondral::win {

class DirectPortAccess : public PortAccess {
 public:
  void OutByte(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t InByte(std::uint16_t port) override;
  void InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) override;
  void DisableInterrupts() override;
  void EnableInterrupts() override;
  void IoDelay() override;  // one write to the unused diagnostic port 0x80
};

}  // namespace sondral::win
