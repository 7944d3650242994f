/*
 * Out routes each write by port number, either to the clock index or to the converter's data,
 * control or extended control register. A 16-bit conversion happens as a side effect of a control
 * write. In sends port 0x71 to the clock image and every other port to the converter. The two
 * signal counters advance only on conversions and burst reads, and the reset write zeroes both
 * together.
 */
#include "simulator/simulated_device.h"

#include <cmath>

namespace sondral::sim {
namespace {
constexpr double twoPi = 6.283185307179586;
}

int Code16(std::uint32_t k) {
  // For example, k = 256 gives a sine of 384 and a sawtooth offset of 0 - 16, so the code is 880;
  // the codes range from 112 to 911, within 10 bits.
  const double sine = 384.0 * std::sin(twoPi * static_cast<double>(k % 1024) / 1024.0);
  return 512 + static_cast<int>(std::lround(sine)) + static_cast<int>(k % 32) - 16;
}

std::uint8_t Sample8(std::uint32_t j) {
  const double sine = 100.0 * std::sin(twoPi * static_cast<double>(j % 256) / 256.0);
  // For example, j = 64 gives 128 + 100 - 4 = 224; the values range from 24 to 231, so the cast
  // never wraps.
  return static_cast<std::uint8_t>(128 + std::lround(sine) + static_cast<long>(j % 8) - 4);
}

std::array<std::uint8_t, 128> SimulatedDevice::InitialClock() {
  std::array<std::uint8_t, 128> cmos{};
  cmos[0x00] = 0x45;  // seconds
  cmos[0x02] = 0x30;  // minutes
  cmos[0x04] = 0x10;  // hours
  cmos[0x07] = 0x15;  // day of month
  cmos[0x08] = 0x09;  // month
  cmos[0x09] = 0x01;  // year within the century
  cmos[0x32] = 0x20;  // century
  return cmos;
}

void SimulatedDevice::Out(std::uint16_t port, std::uint8_t value) {
  if (port == 0x70) {
    // Bit 7 is masked off, which keeps the index within the 128-entry image.
    cmosIndex_ = value & 0x7F;
  } else if (port == base_) {
    data_ = value;
  } else if (port == base_ + 2) {
    // A release is the previous control value having bit 1 set while the new value clears it.
    const bool strobeReleased = (control_ & 0x02) && !(value & 0x02);
    // The post-increment makes the first conversion after a reset Code16(0).
    if (strobeReleased && (value & 0x20)) latched_ = Code16(conversions_++);
    control_ = value;
  } else if (port == base_ + 0x402 && value == 0x20) {
    conversions_ = 0;
    burstReads_ = 0;
  }
}

std::uint8_t SimulatedDevice::In(std::uint16_t port) {
  if (port == 0x71) return InClock();
  return InConverter(port);
}

std::uint8_t SimulatedDevice::InConverter(std::uint16_t port) {
  // With the direction bit set, the read shows bits 9..2 of the latched code; otherwise it returns
  // the byte last written.
  if (port == base_) return (control_ & 0x20) ? static_cast<std::uint8_t>(latched_ >> 2) : data_;
  if (port == base_ + 1) {
    // Busy reads 1 exactly while auto-feed is clear.
    const std::uint8_t busy = (control_ & 0x02) ? 0x00 : 0x80;
    return static_cast<std::uint8_t>(busy | ((latched_ & 3) << 4) | statusNoise);
  }
  if (port == base_ + 2) return control_;
  if (port == base_ + 4) return Sample8(burstReads_++);
  return 0xFF;
}

std::uint8_t SimulatedDevice::InClock() {
  if (cmosIndex_ != 0x0A) return cmos_[cmosIndex_];
  if (updateStuck_) return 0x80 | 0x26;
  // The count goes down, so the first updateReads_ reads (3 at construction) show an update; later
  // reads show none.
  if (updateReads_ > 0) {
    --updateReads_;
    return 0x80 | 0x26;
  }
  return 0x26;  // divider and rate as the BIOS leaves them
}

}  // namespace sondral::sim
