#pragma once
// The 44-byte RIFF/WAVE header of a sample: each run makes its own from where it records and at what rate.
#include <array>
#include <cstddef>
#include <cstdint>

namespace sondral {

struct WaveHeader {
  char riffId[4];
  std::uint32_t riffSize;
  char waveId[4];
  char fmtId[4];
  std::uint32_t fmtSize;
  std::uint16_t formatTag;
  std::uint16_t channelCount;
  std::uint32_t sampleRate;     // Hz
  std::uint32_t byteRate;       // bytes/s
  std::uint16_t blockAlign;     // bytes per block
  std::uint16_t bitsPerSample;  // 16 or 8
  char dataId[4];
  std::uint32_t dataSize;  // bytes
};
static_assert(sizeof(WaveHeader) == 44);
static_assert(offsetof(WaveHeader, sampleRate) == 24);
static_assert(offsetof(WaveHeader, dataSize) == 40);

// The identifiers, fmt size 16, PCM, one channel, 16 bits per sample, every other field 0.
constexpr WaveHeader InitialWaveHeader() {
  return WaveHeader{{'R', 'I', 'F', 'F'}, 0, {'W', 'A', 'V', 'E'}, {'f', 'm', 't', ' '}, 16, 1, 1, 0, 0, 0, 16,
                    {'d', 'a', 't', 'a'}, 0};
}

inline constexpr std::size_t waveHeaderSize = 44;  // bytes

// The fields a run derives from sampleRate, bitsPerSample and sampleSize (N samples are N + 1 in the file), with
// 32-bit unsigned arithmetic as the file format has it: byteRate is the product of the three factors shifted by 3.
void CompleteWaveHeader(WaveHeader& header, std::int32_t sampleSize);

// The header as it is stored in the file: little-endian, whatever the machine.
std::array<std::uint8_t, waveHeaderSize> WaveHeaderBytes(const WaveHeader& header);

}  // namespace sondral
