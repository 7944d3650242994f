/*
 * Picks the port layer in a fixed order: inpout32.dll beside the executable, if it loads with both
 * exports; else the processor's own instructions, when GetVersion's high bit marks the Windows 95
 * family; else a layer with no ports.
 */
#include "platform/win/port_access_choice.h"

#include <windows.h>

#include "platform/no_port_access.h"
#include "platform/win/direct_port_access.h"
#include "platform/win/dll_port_access.h"

namespace sondral::win {
namespace {

// The Windows 95 family lets applications use port instructions; the NT family faults on them.
bool PortInstructionsAllowed() { return (::GetVersion() & 0x80000000u) != 0; }

}  // namespace

ChosenPortAccess ChoosePortAccess(const std::string& executableDirectory) {
  std::string dll = executableDirectory;
  // An empty directory leaves just the bare file name, which LoadLibraryA looks for along the
  // system's DLL search path.
  if (!dll.empty() && dll.back() != '\\') dll += '\\';
  dll += "inpout32.dll";
  if (auto driver = DllPortAccess::Load(dll)) {
    const bool simulated = driver->Simulated();
    return {std::move(driver), PortBackend::Dll, simulated};
  }
  if (PortInstructionsAllowed()) return {std::make_unique<DirectPortAccess>(), PortBackend::Direct, false};
  return {std::make_unique<NoPortAccess>(), PortBackend::None, false};
}

}  // namespace sondral::win
