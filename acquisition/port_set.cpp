/*
 * Copies the port set into and out of the five separate port fields in ProcessValues. ChoosePort
 * derives those fields from the base address with PortSetFor and returns the port item's caption.
 */
#include "acquisition/port_set.h"

#include <cstdio>

namespace sondral {

PortSet CurrentPortSet(const ProcessValues& values) {
  return {values.basePort, values.statusPort, values.controlPort, values.eppDataPort, values.ecrPort};
}

std::string ChoosePort(ProcessValues& values, std::uint16_t basePort) {
  const PortSet ports = PortSetFor(basePort);
  values.basePort = ports.basePort;
  values.statusPort = ports.statusPort;
  values.controlPort = ports.controlPort;
  values.eppDataPort = ports.eppDataPort;
  values.ecrPort = ports.ecrPort;
  char caption[16];
  // The base is written in uppercase hex with no prefix, so 0x3BC gives "Port  3BC".
  std::snprintf(caption, sizeof caption, "Port  %X", static_cast<unsigned>(basePort));
  return caption;
}

}  // namespace sondral
