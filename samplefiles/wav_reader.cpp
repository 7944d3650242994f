/*
 * Reads a WAV file's samples into one vector per channel. FindWavLayout supplies the layout, and
 * CheckMemory refuses a file whose samples and the viewing headroom won't fit. ReadAnySamples then
 * picks a decoder by format, and ReadSamples reads whole frames block by block, splitting them
 * into channels and tracking each channel's minimum and maximum. Between blocks it checks the stop
 * flag and reports progress. Every refusal passes through Refused, which puts the quoted path
 * before the problem, and ParseWav wraps bytes in BytesFile so that memory and disk take the same
 * path.
 */
#include "samplefiles/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "samplefiles/wav_layout.h"

namespace sondral {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Used when a ReadAt of the sample data fails part way, after the layout was found.
constexpr char readFailed[] = "could not be read to its end.";

// A file already in memory, read as a file is.
class BytesFile : public ReadableFile {
 public:
  explicit BytesFile(Bytes bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t at, std::span<std::uint8_t> into) override {
    // Written as a subtraction so that at + size cannot overflow: with 100 bytes, a read of 20 at
    // 90 fails because 20 > 10, while an empty read at 100 succeeds.
    if (at > bytes_.size() || into.size() > bytes_.size() - at) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), into.size(), into.begin());
    return true;
  }

 private:
  Bytes bytes_;
};

WavReading Refused(const std::string& path, const std::string& problem) {
  return WavReading{std::nullopt, "\"" + path + "\" " + problem};
}

// Whole mebibytes, rounded up only when asked: the need is rounded up and the free space down, so
// 1.5 MiB needed prints as 2 and 1.5 MiB free prints as 1.
std::string Mebibytes(std::uint64_t bytes, bool roundUp) {
  constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
  return std::to_string(bytes / mebibyte + (roundUp && bytes % mebibyte != 0 ? 1 : 0));
}

// The bytes each held value takes.
std::uint64_t HeldWidth(const WavFormat& format) { return format.bits == 8 ? 1 : format.bits == 16 ? 2 : 4; }

// Empty when the samples and the viewing's own needs fit into both the free memory and the free address space
// (which, not the memory, bounds a 32-bit process on a large machine).
// Without a SystemMemory only the address space's own limit is checked.
std::string CheckMemory(SystemMemory* memory, const WavLayout& layout) {
  // A 24-bit sample is held in 4 bytes, so 1,000,000 stereo frames at 24 bits hold 8,000,000
  // bytes.
  const std::uint64_t held = layout.frames * layout.format.channels * HeldWidth(layout.format);
  const std::uint64_t needed = held + viewingHeadroomBytes;
  // The size_t maximum is the address space's own bound, about 4 GiB in a 32-bit process; the
  // reported free memory can only lower it.
  std::uint64_t free = std::numeric_limits<std::size_t>::max();
  if (memory) {
    const MemoryStatus status = memory->Status();
    free = std::min({free, status.availablePhysicalBytes, status.availableVirtualBytes});
  }
  if (needed <= free) return {};
  return "is too large to view here: it needs " + Mebibytes(needed, true) + " MiB of memory, " +
         Mebibytes(free, false) + " MiB are free.";
}

std::uint16_t U16At(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint32_t U32At(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(U16At(at)) | static_cast<std::uint32_t>(U16At(at + 2)) << 16;
}

struct Eight {
  using Held = std::int8_t;
  // 8-bit WAV samples are unsigned with 128 as silence, so byte 200 becomes 72 and byte 0 becomes
  // -128.
  static Held At(const std::uint8_t* at) { return static_cast<Held>(at[0] - 128); }
};
struct Sixteen {
  using Held = std::int16_t;
  static Held At(const std::uint8_t* at) { return static_cast<Held>(U16At(at)); }
};
struct TwentyFour {
  using Held = std::int32_t;
  static Held At(const std::uint8_t* at) {
    // The three bytes fill the low 24 bits; shifting left by 8 puts the sign bit at bit 31, and
    // the arithmetic right shift sign-extends: FF FF FF gives 0xFFFFFF00, which is -256, then -1.
    return static_cast<Held>(static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16) << 8) >> 8;
  }
};
struct ThirtyTwo {
  using Held = std::int32_t;
  static Held At(const std::uint8_t* at) { return static_cast<Held>(U32At(at)); }
};
struct Float {
  using Held = float;
  static Held At(const std::uint8_t* at) {
    const std::uint32_t bits = U32At(at);
    float value = 0;
    // memcpy carries the bit pattern into the float without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

// Stopped means the stop flag was seen; Failed means a ReadAt returned false.
enum class Outcome { Read, Stopped, Failed };

// Reads the samples block by block into one vector per channel, and each channel's extremes.
template <typename Decoder>
Outcome ReadSamples(ReadableFile& file, const WavLayout& layout, const WavReadControls& controls, WavSample& sample) {
  using Held = typename Decoder::Held;
  const WavFormat& format = layout.format;
  const std::size_t frames = static_cast<std::size_t>(layout.frames);
  const std::size_t width = format.bits / 8;
  std::vector<std::vector<Held>> channels(format.channels);  // each made apart: a copied prototype doubles the peak
  for (std::vector<Held>& channel : channels) channel.resize(frames);
  // Starting at the type's extremes lets the first value replace both; with zero frames they keep
  // these starting values.
  std::vector<Held> low(format.channels, std::numeric_limits<Held>::max());
  std::vector<Held> high(format.channels, std::numeric_limits<Held>::lowest());
  sample.nonNumbers.assign(format.channels, 0);
  // At least one frame per block, so a frame wider than readBlockBytes still advances; 16-bit
  // stereo (blockAlign 4) gives 65536 frames per block.
  const std::size_t blockFrames = std::max<std::size_t>(1, readBlockBytes / format.blockAlign);
  // Sized for the smaller of a block and the whole data, so a short file takes only its own bytes.
  std::vector<std::uint8_t> block(std::min(blockFrames, frames) * format.blockAlign);
  for (std::size_t first = 0; first < frames;) {
    // Checked before each read, so a stop waits for at most one block.
    if (controls.stop && controls.stop->load()) return Outcome::Stopped;
    const std::size_t count = std::min(blockFrames, frames - first);
    const std::span<std::uint8_t> bytes(block.data(), count * format.blockAlign);
    // The offset is computed in 64 bits, so data beyond 4 GiB is addressed correctly in a 32-bit
    // process.
    if (!file.ReadAt(layout.dataAt + std::uint64_t{first} * format.blockAlign, bytes)) return Outcome::Failed;
    for (std::size_t c = 0; c < format.channels; ++c) {
      // One channel at a time in a plain loop, so that the compiler makes vector code of the mono case.
      Held* out = channels[c].data() + first;
      // Channel c starts c × width bytes into each frame: in 24-bit stereo the width is 3 and
      // blockAlign 6, so channel 1 starts at byte 3.
      const std::uint8_t* in = bytes.data() + c * width;
      Held lo = low[c];
      Held hi = high[c];
      if constexpr (std::is_floating_point_v<Held>) {
        // Infinities and NaNs are no levels a plot or a sum can hold: they are counted and read as silence.
        std::uint64_t nonNumbers = 0;
        for (std::size_t f = 0; f < count; ++f) {
          const Held stored = Decoder::At(in + f * format.blockAlign);
          const bool number = std::isfinite(stored);
          nonNumbers += number ? 0 : 1;
          // The zero also feeds the extremes, so one NaN cannot leave them undefined.
          const Held value = number ? stored : Held{0};
          out[f] = value;
          lo = std::min(lo, value);
          hi = std::max(hi, value);
        }
        sample.nonNumbers[c] += nonNumbers;
      } else {
        for (std::size_t f = 0; f < count; ++f) {
          const Held value = Decoder::At(in + f * format.blockAlign);
          out[f] = value;
          lo = std::min(lo, value);
          hi = std::max(hi, value);
        }
      }
      low[c] = lo;
      high[c] = hi;
    }
    first += count;
    if (controls.onBlockRead) {
      // Progress in sample bytes: after the first block of a 16-bit stereo file, done is 262144.
      controls.onBlockRead(std::uint64_t{first} * format.blockAlign, std::uint64_t{frames} * format.blockAlign);
    }
  }
  // The channels are moved into the sample only after every block was read, so a stopped or failed
  // read leaves sample.channels empty.
  for (std::size_t c = 0; c < format.channels; ++c) {
    sample.channels.emplace_back(std::move(channels[c]));
    sample.extremes.push_back({static_cast<double>(low[c]), static_cast<double>(high[c])});
  }
  return Outcome::Read;
}

Outcome ReadAnySamples(ReadableFile& file, const WavLayout& layout, const WavReadControls& controls,
                       WavSample& sample) {
  // Float is checked before bits, because float samples are also 32 bits wide; any width other
  // than 8, 16 or 24 goes to ThirtyTwo.
  if (layout.format.floatingPoint) return ReadSamples<Float>(file, layout, controls, sample);
  switch (layout.format.bits) {
    case 8:
      return ReadSamples<Eight>(file, layout, controls, sample);
    case 16:
      return ReadSamples<Sixteen>(file, layout, controls, sample);
    case 24:
      return ReadSamples<TwentyFour>(file, layout, controls, sample);
    default:
      return ReadSamples<ThirtyTwo>(file, layout, controls, sample);
  }
}

}  // namespace

WavReading ReadWav(ReadableFile& file, const std::string& path, const WavReadControls& controls) {
  const LayoutFinding finding = FindWavLayout(file);
  if (!finding.layout) return Refused(path, finding.problem);
  const WavLayout& layout = *finding.layout;
  // Asked before any sample vector is allocated.
  if (std::string problem = CheckMemory(controls.memory, layout); !problem.empty()) return Refused(path, problem);
  WavSample sample;
  sample.rateHz = layout.format.rateHz;
  sample.bitsPerSample = layout.format.bits;
  sample.floatingPoint = layout.format.floatingPoint;
  sample.dataOffset = static_cast<std::size_t>(layout.dataAt);
  sample.announcedFrames = layout.announcedFrames;
  sample.damagedTailBytes = layout.damagedTailBytes;
  switch (ReadAnySamples(file, layout, controls, sample)) {
    case Outcome::Read:
      return WavReading{std::move(sample), {}};
    case Outcome::Stopped:
      // A stopped read returns neither a sample nor a problem.
      return WavReading{};
    case Outcome::Failed:
      break;
  }
  return Refused(path, readFailed);
}

WavReading ReadWavFile(FileSystem& files, const std::string& path, const WavReadControls& controls) {
  const std::unique_ptr<ReadableFile> file = files.OpenForReading(path);
  // A file that cannot be opened is refused without reading anything.
  if (!file) return Refused(path, "cannot be opened.");
  return ReadWav(*file, path, controls);
}

WavReading ParseWav(Bytes file, const std::string& path) {
  // BytesFile refers to the span only for this call; the default controls mean no memory status,
  // no stop flag and no progress.
  BytesFile bytes(file);
  return ReadWav(bytes, path);
}

double FullScale(const WavSample& sample) {
  if (sample.floatingPoint) return 1.0;
  // 2^(bits − 1) − 1: 16 bits give 32767 and 24 bits give 8388607.
  return std::ldexp(1.0, sample.bitsPerSample - 1) - 1;
}

}  // namespace sondral
