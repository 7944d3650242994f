#pragma once
// The viewer's WAV reader: the layout (`wav_layout.h` says which files it reads), then the samples in blocks, each
// channel held apart in the narrowest type that keeps its values. Between blocks it looks at a stop flag, so that a
// window that closes never waits for more than one block; before it holds anything it asks whether the memory is
// there. Every file it cannot show is refused with a message that names it and says why; nothing is read outside
// the file's bytes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/system_memory.h"
#include "samplefiles/channel_values.h"

namespace sondral {

struct WavSample {
  std::uint32_t rateHz = 0;
  std::uint16_t bitsPerSample = 0;        // as stored: 8, 16, 24 or 32
  bool floatingPoint = false;             // 32-bit float; else integer PCM
  std::size_t dataOffset = 0;             // bytes from the file's start to its first sample
  std::uint64_t announcedFrames = 0;      // what the data chunk announces: more than Frames() when it was cut short
  std::uint64_t damagedTailBytes = 0;     // damaged bytes after the whole data chunk, passed over (wav_layout.h)
  std::vector<ChannelValues> channels;    // one per channel, all of its samples
  std::vector<ValueExtremes> extremes;    // one per channel
  std::vector<std::uint64_t> nonNumbers;  // one per channel: floating-point samples NaN or infinite, held as 0

  [[nodiscard]] std::size_t Frames() const { return channels.empty() ? 0 : ValueCount(channels.front()); }
  [[nodiscard]] bool CutShort() const { return announcedFrames > Frames(); }
};

// A sample, or why there is none: the message begins with the path in double quotes and ends with a full stop.
// A read that was stopped has neither.
struct WavReading {
  std::optional<WavSample> sample;
  std::string problem;
};

// What a reader is told besides the file; each part may be left out.
struct WavReadControls {
  SystemMemory* memory = nullptr;           // asked before the samples are held
  const std::atomic<bool>* stop = nullptr;  // set from another thread: the read ends before its next block
  std::function<void(std::uint64_t done, std::uint64_t total)> onBlockRead;  // sample bytes read so far, in all
};

// Bytes each read takes: a quarter of a megabyte is about 50 ms on the slowest disks the program meets.
inline constexpr std::size_t readBlockBytes = std::size_t{256} << 10;
// Memory beyond the samples that viewing a file takes: a block, the spectrum's buffers, the window's picture.
inline constexpr std::uint64_t viewingHeadroomBytes = std::uint64_t{16} << 20;

[[nodiscard]] WavReading ReadWav(ReadableFile& file, const std::string& path, const WavReadControls& controls = {});

// The file at `path` through the file system seam.
[[nodiscard]] WavReading ReadWavFile(FileSystem& files, const std::string& path, const WavReadControls& controls = {});

// A whole file's bytes; `path` only names the file in a message.
[[nodiscard]] WavReading ParseWav(std::span<const std::uint8_t> file, const std::string& path);

// The amplitude of a full-scale sine in this sample's values: 127, 32767, 8388607 or 2147483647 by its bits,
// 1 for floating point.
[[nodiscard]] double FullScale(const WavSample& sample);

}  // namespace sondral
