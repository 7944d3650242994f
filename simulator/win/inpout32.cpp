// The simulated device as a port driver DLL: put next to Sondral.exe it makes the program believe a converter
// and a clock chip are on the ports. Exports undecorated __stdcall Inp32/Out32, like any port driver DLL.
#include <cstdint>

#include "simulator/simulated_device.h"

namespace {

sondral::sim::SimulatedDevice& Device() {
  static sondral::sim::SimulatedDevice device;
  return device;
}

}  // namespace

extern "C" {

__declspec(dllexport) short __stdcall Inp32(short port) { return Device().In(static_cast<std::uint16_t>(port)); }

__declspec(dllexport) void __stdcall Out32(short port, short value) {
  Device().Out(static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value));
}

// Says that the ports are simulated, so the program never sets the real clock from the made-up clock chip.
__declspec(dllexport) int __stdcall SondralSimulatedDevice() { return 1; }
}
