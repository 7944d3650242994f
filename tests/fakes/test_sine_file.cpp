/*
 * Builds a sample file in memory: a wave header completed for the given bits, rate and size,
 * followed by sampleSize + 1 samples of TestSample16.
 */
#include "tests/fakes/test_sine_file.h"

#include "acquisition/test_signal.h"
#include "samplefiles/wave_header.h"

namespace sondral::testing {

std::vector<std::uint8_t> TestSineFile(std::uint16_t bits, std::uint32_t rateHz, std::int32_t sampleSize) {
  WaveHeader header = InitialWaveHeader();
  header.bitsPerSample = bits;
  header.sampleRate = rateHz;
  CompleteWaveHeader(header, sampleSize);
  const auto image = WaveHeaderBytes(header);
  std::vector<std::uint8_t> file(image.begin(), image.end());
  // The <= gives N + 1 samples.
  for (std::int32_t i = 0; i <= sampleSize; ++i) {
    const auto word = static_cast<std::uint16_t>(TestSample16(i));
    if (bits == 8) {
      // The upper byte with its top bit flipped: 0x1234 gives 0x92, and -1 (0xFFFF) gives 0x7F.
      file.push_back(static_cast<std::uint8_t>((word >> 8) ^ 0x80));
    } else {
      // Low byte first (little-endian).
      file.push_back(static_cast<std::uint8_t>(word));
      file.push_back(static_cast<std::uint8_t>(word >> 8));
    }
  }
  return file;
}

}  // namespace sondral::testing
