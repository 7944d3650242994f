/*
 * Builds the 44-byte RIFF/WAVE header. CompleteWaveHeader fills in the sizes and rates derived
 * from the other fields. WaveHeaderBytes then writes each field in file order, least significant
 * byte first, through HeaderImage.
 */
#include "samplefiles/wave_header.h"

namespace sondral {
namespace {

// Appends fields to the file image in order, least significant byte first.
class HeaderImage {
 public:
  void Id(const char (&id)[4]) {
    for (char c : id) bytes_[at_++] = static_cast<std::uint8_t>(c);
  }
  void U32(std::uint32_t value) { Put(value, 4); }
  void U16(std::uint16_t value) { Put(value, 2); }
  const std::array<std::uint8_t, waveHeaderSize>& Bytes() const { return bytes_; }

 private:
  void Put(std::uint32_t value, int byteCount) {
    // Byte i is the value shifted right by 8·i: 44100 (0xAC44) written as a U32 becomes 44 AC 00
    // 00.
    for (int i = 0; i < byteCount; ++i) bytes_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  std::array<std::uint8_t, waveHeaderSize> bytes_{};
  std::size_t at_ = 0;
};

}  // namespace

void CompleteWaveHeader(WaveHeader& header, std::int32_t sampleSize) {
  const std::uint32_t bytesPerSample = header.bitsPerSample / 8u;
  // For example, 1 channel × 44100 Hz × 16 bits = 705600, shifted right by 3 to give 88200 bytes
  // per second.
  header.byteRate = (std::uint32_t{header.channelCount} * header.sampleRate * header.bitsPerSample) >> 3;
  header.blockAlign = static_cast<std::uint16_t>(bytesPerSample * header.channelCount);
  // N means N + 1 samples: a sampleSize of 1023 at 16 bits gives 1024 × 2 = 2048 bytes.
  header.dataSize = (static_cast<std::uint32_t>(sampleSize) + 1u) * bytesPerSample;
  // The RIFF size counts everything after its own 8 bytes: 44 − 8 = 36.
  header.riffSize = header.dataSize + 36u;
}

std::array<std::uint8_t, waveHeaderSize> WaveHeaderBytes(const WaveHeader& header) {
  HeaderImage image;
  image.Id(header.riffId);
  image.U32(header.riffSize);
  image.Id(header.waveId);
  image.Id(header.fmtId);
  image.U32(header.fmtSize);
  image.U16(header.formatTag);
  image.U16(header.channelCount);
  image.U32(header.sampleRate);
  image.U32(header.byteRate);
  image.U16(header.blockAlign);
  image.U16(header.bitsPerSample);
  image.Id(header.dataId);
  image.U32(header.dataSize);
  return image.Bytes();
}

}  // namespace sondral
