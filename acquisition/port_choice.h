#pragma once
// The port menu's choice of the parallel port.
#include <cstdint>
#include <string>

#include "app/port_set.h"

namespace sondral {

// The port menu action for base address 0x378, 0x278 or 0x3BC: sets the whole port set and answers the caption
// of the port item ("Port  378").
std::string ChoosePort(PortSet& ports, std::uint16_t basePort);

}  // namespace sondral
