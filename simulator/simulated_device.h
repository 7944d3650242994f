#pragma once
// The simulated converter board and clock chip: they answer port reads and writes exactly as the register
// protocol says, so the real probe, conversion, burst and clock code runs against them.
//
// Converter (at one base address, 0x378 unless told otherwise):
// - status bit 7 (busy) is the auto-feed line (control bit 1) inverted;
// - a 16-bit conversion is latched when the control register goes from auto-feed set to auto-feed clear with the
//   direction bit (0x20) set; its 10-bit code k-th since the last reset is Code16(k): the data register (read
//   while the direction bit is set) holds bits 9..2, status bits 5 and 4 bits 1 and 0;
// - every read of the EPP data register is one 8-bit conversion, the j-th since the last reset being Sample8(j);
// - writing the ECP mode 0x20 to the extended control register (the presence test does) restarts both signals,
//   so every run and every live reading starts at k = 0 and j = 0;
// - status bits 6 and 3..0 always read 1: real lines carry them and the code must ignore them.
// Clock chip (ports 0x70/0x71): BCD registers of a fixed time (15 September 2001, 10:30:45 unless set); status
// register A shows an update in progress for the first few reads.
// Every other port reads 0xFF (floating lines), so a probe elsewhere finds no converter.
#include <array>
#include <cstdint>

namespace sondral::sim {

inline constexpr std::uint16_t simulatedBasePort = 0x378;
inline constexpr std::uint8_t statusNoise = 0x4F;

// The 16-bit converter's signal in 10-bit offset binary: a sine of amplitude 384 codes and period 1024
// conversions around 512, plus a sawtooth of period 32 from -16 to +15 (so averaging has something to smooth).
int Code16(std::uint32_t k);
// The 8-bit converter's signal: a sine of amplitude 100 and period 256 around 128, plus a sawtooth -4 .. +3.
std::uint8_t Sample8(std::uint32_t j);

class SimulatedDevice {
 public:
  explicit SimulatedDevice(std::uint16_t basePort = simulatedBasePort) : base_(basePort) {}

  void Out(std::uint16_t port, std::uint8_t value);
  std::uint8_t In(std::uint16_t port);

  // Clock-chip register image by index (BCD as the chip holds it).
  void SetClockRegister(std::uint8_t index, std::uint8_t value) { cmos_[index & 0x7F] = value; }
  // How many more reads of status register A show an update in progress; stuck: never ends.
  void SetClockUpdateReads(std::uint32_t reads) { updateReads_ = reads; }
  void SetClockUpdateStuck(bool stuck) { updateStuck_ = stuck; }

  std::uint32_t ConversionsSinceReset() const { return conversions_; }
  std::uint32_t BurstReadsSinceReset() const { return burstReads_; }

 private:
  std::uint8_t InConverter(std::uint16_t port);
  std::uint8_t InClock();

  std::uint16_t base_;
  std::uint8_t data_ = 0;  // last byte written to the data register
  std::uint8_t control_ = 0;
  int latched_ = 512;  // 10-bit code of the last conversion
  std::uint32_t conversions_ = 0;
  std::uint32_t burstReads_ = 0;
  std::uint8_t cmosIndex_ = 0;
  std::array<std::uint8_t, 128> cmos_ = InitialClock();
  std::uint32_t updateReads_ = 3;
  bool updateStuck_ = false;

  static std::array<std::uint8_t, 128> InitialClock();
};

}  // namespace sondral::sim
