#pragma once
// Ports through a port driver DLL (inpout32.dll: Inp32/Out32). User mode cannot switch the interrupt flag,
// so that is a no-op here.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/port_access.h"
#include "platform/win/unique_handle.h"

namespace sondral::win {

class DllPortAccess : public PortAccess {
 public:
  // Nothing when the DLL is missing or lacks either export.
  static std::unique_ptr<DllPortAccess> Load(const std::string& dllPath);

  void OutByte(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t InByte(std::uint16_t port) override;
  void InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) override;
  void DisableInterrupts() override {}
  void EnableInterrupts() override {}
  void IoDelay() override {}  // each call is a driver transition, longer than any settling time
  // True when the DLL says it is the simulated device (it exports SondralSimulatedDevice).
  bool Simulated() const { return simulated_; }

  using Inp32 = short(__stdcall*)(short);
  using Out32 = void(__stdcall*)(short, short);
  DllPortAccess(Module module, Inp32 in, Out32 out, bool simulated)
      : module_(std::move(module)), in_(in), out_(out), simulated_(simulated) {}

 private:
  Module module_;
  Inp32 in_;
  Out32 out_;
  bool simulated_;
};

}  // namespace sondral::win
