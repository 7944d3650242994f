#pragma once
// The port-access layer over the simulated device, as the native tests and benchmarks see it. It also keeps
// the interrupt flag, so a test can tell whether every path left the interrupts enabled.
#include <algorithm>

#include "platform/port_access.h"
#include "simulator/simulated_device.h"

namespace sondral::sim {

class SimulatedPortAccess : public PortAccess {
 public:
  explicit SimulatedPortAccess(SimulatedDevice& device) : device_(device) {}

  void OutByte(std::uint16_t port, std::uint8_t value) override { device_.Out(port, value); }
  std::uint8_t InByte(std::uint16_t port) override { return device_.In(port); }
  void InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) override {
    std::generate(bytes.begin(), bytes.end(), [&] { return device_.In(port); });
  }
  void DisableInterrupts() override {
    interruptsEnabled = false;
    ++disableCount;
  }
  void EnableInterrupts() override { interruptsEnabled = true; }
  void IoDelay() override {}

  bool interruptsEnabled = true;
  int disableCount = 0;

 private:
  SimulatedDevice& device_;
};

}  // namespace sondral::sim
