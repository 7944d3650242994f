/*
 * Loads the port driver DLL and looks up its Inp32 and Out32 exports. The Module is kept inside
 * the DllPortAccess, so the function pointers stay valid while it lives. Each port access is then
 * a call into the DLL, with port and value passed as shorts.
 */
#include "platform/win/dll_port_access.h"

namespace sondral::win {
namespace {

// GetProcAddress answers a generic pointer; the exports' true types are known by their documented shape.
template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

std::unique_ptr<DllPortAccess> DllPortAccess::Load(const std::string& dllPath) {
  Module module(::LoadLibraryA(dllPath.c_str()));
  if (!module) return nullptr;
  const auto in = Export<Inp32>(module.Get(), "Inp32");
  const auto out = Export<Out32>(module.Get(), "Out32");
  // A DLL that lacks either export is freed here by the Module's destructor.
  if (!in || !out) return nullptr;
  const bool simulated = ::GetProcAddress(module.Get(), "SondralSimulatedDevice") != nullptr;
  return std::make_unique<DllPortAccess>(std::move(module), in, out, simulated);
}

void DllPortAccess::OutByte(std::uint16_t port, std::uint8_t value) {
  out_(static_cast<short>(port), static_cast<short>(value));
}

std::uint8_t DllPortAccess::InByte(std::uint16_t port) {
  // Only the low byte of the short result is kept.
  return static_cast<std::uint8_t>(in_(static_cast<short>(port)));
}

void DllPortAccess::InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) {
  // The same port is read once per byte, because the DLL offers no block transfer.
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(in_(static_cast<short>(port)));
}

}  // namespace sondral::win
