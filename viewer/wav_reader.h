#pragma once
// The viewer's WAV reader: mono 8- and 16-bit PCM at any rate, as the program writes it and as labs bring it
// (extra chunks such as LIST or fact, odd-sized chunks with their pad byte; the last chunk may lack its pad byte,
// as the program's 8-bit files do). The RIFF size must be the file's length less 8, and every chunk must fit in
// the file; the format must be PCM (tag 1), one channel, 8 or 16 bits, a rate above 0, and its block size and byte
// rate must agree with those. Every other file is refused with a message that names it and says what is wrong;
// nothing is read outside the file's bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace sondral {

struct WavSample {
  std::uint32_t rateHz = 0;
  std::uint16_t bitsPerSample = 0;   // 8 or 16
  std::size_t dataOffset = 0;        // bytes from the file's start to its first sample
  std::vector<std::int16_t> values;  // 16-bit as stored; 8-bit as stored less 128 (offset binary made signed)
};

// A sample, or why there is none: the message begins with the path in double quotes and ends with a full stop.
struct WavReading {
  std::optional<WavSample> sample;
  std::string problem;
};

// Twice the program's largest sample file; a 32-bit machine must hold the file and its values side by side.
inline constexpr std::size_t maxWavFileBytes = std::size_t{64} << 20;

// The file at `path` through the file system seam.
[[nodiscard]] WavReading ReadWavFile(FileSystem& files, const std::string& path);

// A whole file's bytes; `path` only names the file in a message.
[[nodiscard]] WavReading ParseWav(std::span<const std::uint8_t> file, const std::string& path);

// The amplitude of a full-scale sine in this sample's values: 32767 for 16 bits, 127 for 8.
[[nodiscard]] double FullScale(const WavSample& sample);

}  // namespace sondral
