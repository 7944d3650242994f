/*
 * Sets the whole port set from a base address and returns the menu caption: "Port", two spaces,
 * then the base in uppercase hex.
 */
#include "acquisition/port_choice.h"

#include <cstdio>

namespace sondral {

std::string ChoosePort(PortSet& ports, std::uint16_t basePort) {
  ports = PortSetFor(basePort);
  char caption[16];
  std::snprintf(caption, sizeof caption, "Port  %X", static_cast<unsigned>(basePort));
  return caption;
}

}  // namespace sondral
