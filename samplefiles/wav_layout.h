#pragma once
// Where a WAV file keeps its samples and how they are stored, found by reading only the RIFF header, the chunk
// headers and the format chunk, so that the samples themselves can be read afterwards in blocks.
//
// Read as real programs write: PCM of 8, 16, 24 or 32 bits and 32-bit float (format tag 1 or 3, or the extensible
// format 0xFFFE with either as its subformat), any number of channels; extra chunks passed over (an odd-sized one
// followed by its pad byte, which the last chunk may lack and the RIFF size may leave out); bytes after the RIFF
// chunk (tags) left alone; a streamed header (RIFF or data size 0xFFFFFFFF, a data size of 0 with bytes after it
// that the RIFF size does not count, or a pipe writer's 0x7FFFF000 beyond the file's end) whose data runs to the
// file's end; a data chunk longer than the file (a cut recording) read as far as it goes. Once the data chunk is
// whole, damage after it (a chunk header cut short, a chunk larger than what follows, stray bytes in the RIFF size)
// ends the walk and is passed over: the samples are all there. Compressed formats and files that are no WAV files
// are refused with a message that says what they are.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace sondral {

struct WavFormat {
  bool floatingPoint = false;  // 32-bit IEEE float; else integer PCM
  std::uint16_t channels = 0;
  std::uint32_t rateHz = 0;
  std::uint16_t bits = 0;        // bits each sample takes in the file: 8, 16, 24 or 32
  std::uint16_t blockAlign = 0;  // bytes per frame: one sample of every channel
};

struct WavLayout {
  WavFormat format;
  std::uint64_t dataAt = 0;            // bytes from the file's start to its first sample
  std::uint64_t frames = 0;            // whole frames the file holds
  std::uint64_t announcedFrames = 0;   // what the data chunk announces: more than `frames` when the file is cut short
  std::uint64_t damagedTailBytes = 0;  // damaged bytes after the whole data chunk, passed over
};

// A layout, or why there is none (the text that follows the file's quoted name, ending with a full stop).
struct LayoutFinding {
  std::optional<WavLayout> layout;
  std::string problem;
};

[[nodiscard]] LayoutFinding FindWavLayout(ReadableFile& file);

}  // namespace sondral
