/*
 * Talks to the parallel-port converter through PortAccess. The presence probe sets the ECR to byte
 * mode, then asserts and releases auto-feed, checking that the busy bit follows the line inverted.
 * The burst reads bytes from the EPP data register.
 */
#include "acquisition/adc.h"

namespace sondral {

int ProbeAdc(PortAccess& access, const PortSet& ports) {
  access.OutByte(ports.ecrPort, ecrByteMode);
  access.OutByte(ports.controlPort, controlAutoFeed);
  access.IoDelay();
  const std::uint8_t whileAsserted = access.InByte(ports.statusPort);
  access.IoDelay();
  // Busy already set while auto-feed is asserted means nothing inverts the line, so no converter
  // answers.
  if (whileAsserted & statusBusy) return 0;
  access.OutByte(ports.controlPort, controlReleased);
  access.IoDelay();
  const std::uint8_t afterRelease = access.InByte(ports.statusPort);
  access.IoDelay();
  // Busy must rise once auto-feed is released; only when both checks pass is the answer 1.
  if (!(afterRelease & statusBusy)) return 0;
  return 1;
}

void ReadBurst(PortAccess& access, const PortSet& ports, std::span<std::uint8_t> bytes) {
  access.OutByte(ports.controlPort, controlReleased);
  access.InBytes(ports.eppDataPort, bytes);
}

}  // namespace sondral
