#pragma once
// One channel's stretch of a sample as a WAV file of its own, for "Save As...": mono, the sample's own format and
// rate, the plain format tags (1 integer PCM, 3 float) that every reader takes, never the extensible form. Its
// samples are the held ones byte for byte (8-bit back to offset binary, 24-bit in three bytes).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file_system.h"
#include "samplefiles/wav_reader.h"

namespace sondral {

// The largest file a RIFF size can describe: a longer stretch cannot be saved as one WAV file.
inline constexpr std::uint64_t largestWavFileBytes = 0xFFFFFFFFu;

// The header of a mono file holding `frames` samples of `sample`'s format: 44 bytes for integer PCM; for float the
// format chunk with its 2-byte extension size (0) and the "fact" chunk that non-PCM formats carry, 58 bytes.
[[nodiscard]] std::vector<std::uint8_t> MonoWavHeader(const WavSample& sample, std::uint64_t frames);
// The whole file's size; more than largestWavFileBytes means it cannot be written.
[[nodiscard]] std::uint64_t MonoWavFileBytes(const WavSample& sample, std::uint64_t frames);

// Writes samples [first, first + count) of `channel` (within the sample) to `file` in large chunks and closes it;
// true only when every byte was written and the file closed.
[[nodiscard]] bool WriteMonoWav(WritableFile& file, const WavSample& sample, std::size_t channel, std::size_t first,
                                std::size_t count);

}  // namespace sondral
