#pragma once
// The port layer, chosen once at start-up: the port driver DLL next to the executable; else the processor's own
// instructions where the system allows them (Windows 95/98/ME); else none.
#include <memory>
#include <string>

#include "platform/port_access.h"

namespace sondral::win {

enum class PortBackend { Dll, Direct, None };

struct ChosenPortAccess {
  std::unique_ptr<PortAccess> access;
  PortBackend backend;
  bool deviceSimulated;  // the DLL is the simulated device: its clock chip must never set the real clock
};

ChosenPortAccess ChoosePortAccess(const std::string& executableDirectory);

}  // namespace sondral::win
