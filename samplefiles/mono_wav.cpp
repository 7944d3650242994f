/*
 * Turns one channel of a WavSample back into a mono WAV file. MonoWavHeader lays out the RIFF,
 * fmt, optional fact and data headers, with sizes taken from the frame count. WriteMonoWav sends
 * that header through a ChunkedWriter and then streams the channel's held samples, each converted
 * to its stored bytes. It ends with a pad byte when the data is odd-sized and closes the file with
 * Finish.
 */
#include "samplefiles/mono_wav.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <variant>

#include "samplefiles/chunked_writer.h"
#include "samplefiles/little_endian.h"

namespace sondral {
namespace {

constexpr std::uint16_t integerPcm = 1;
constexpr std::uint16_t ieeeFloat = 3;

void PutId(std::vector<std::uint8_t>& bytes, const char (&id)[5]) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(id[i]));
}

// Float always takes 4 bytes and integers bitsPerSample / 8, so 24-bit samples take 3 bytes
// although they are held in 32 bits.
std::uint32_t BytesPerSample(const WavSample& sample) { return sample.floatingPoint ? 4 : sample.bitsPerSample / 8; }

// 44 = 12 (RIFF, size, WAVE) + 24 (fmt with 16-byte body) + 8 (data header); 58 = 12 + 26 (18-byte
// body) + 12 (fact) + 8.
std::uint64_t HeaderBytes(const WavSample& sample) { return sample.floatingPoint ? 58 : 44; }

// The held value as the file stores it, little-endian, into `out`.
template <typename Held>
void StoredBytes(Held value, std::uint32_t width, std::uint8_t* out) {
  if constexpr (std::is_same_v<Held, float>) {
    std::memcpy(out, &value, 4);  // the IEEE bits as held, little-endian on every machine this runs on
  } else if constexpr (std::is_same_v<Held, std::int8_t>) {
    out[0] = static_cast<std::uint8_t>(value + 128);  // held less 128; stored as offset binary
  } else {
    // Widening to int32 sign-extends, so the low `width` bytes are the two's complement value;
    // e.g. 24-bit -1 is stored as FF FF FF.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (std::uint32_t i = 0; i < width; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

}  // namespace

std::uint64_t MonoWavFileBytes(const WavSample& sample, std::uint64_t frames) {
  const std::uint64_t data = frames * BytesPerSample(sample);
  // E.g. 8-bit with 5 frames: 44 + 5 + 1 = 50 bytes.
  return HeaderBytes(sample) + data + (data & 1);  // a pad byte after an odd-sized chunk (8-bit, odd count)
}

std::vector<std::uint8_t> MonoWavHeader(const WavSample& sample, std::uint64_t frames) {
  const std::uint32_t width = BytesPerSample(sample);
  // These fit in 32 bits only when MonoWavFileBytes is at most largestWavFileBytes.
  const auto dataBytes = static_cast<std::uint32_t>(frames * width);
  const auto fileBytes = static_cast<std::uint32_t>(MonoWavFileBytes(sample, frames));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(HeaderBytes(sample));
  PutId(bytes, "RIFF");
  // The RIFF size leaves out its own 8-byte id and size field.
  AppendU32(bytes, fileBytes - 8);
  PutId(bytes, "WAVE");
  PutId(bytes, "fmt ");
  AppendU32(bytes, sample.floatingPoint ? 18 : 16);
  AppendU16(bytes, sample.floatingPoint ? ieeeFloat : integerPcm);
  AppendU16(bytes, 1);
  AppendU32(bytes, sample.rateHz);
  AppendU32(bytes, sample.rateHz * width);
  AppendU16(bytes, width);
  AppendU16(bytes, sample.floatingPoint ? 32 : sample.bitsPerSample);
  if (sample.floatingPoint) {
    AppendU16(bytes, 0);
    PutId(bytes, "fact");
    AppendU32(bytes, 4);
    AppendU32(bytes, static_cast<std::uint32_t>(frames));
  }
  PutId(bytes, "data");
  AppendU32(bytes, dataBytes);
  return bytes;
}

bool WriteMonoWav(WritableFile& file, const WavSample& sample, std::size_t channel, std::size_t first,
                  std::size_t count) {
  const std::uint32_t width = BytesPerSample(sample);
  ChunkedWriter writer(file);
  writer.Append(std::span<const std::uint8_t>(MonoWavHeader(sample, count)));
  std::visit(
      [&](const auto& held) {
        // 4096 samples are at most 16 KiB, well within the default chunk, as Reserve needs.
        constexpr std::size_t perReserve = 4096;
        const auto shown = std::span(held).subspan(first, count);
        for (std::size_t at = 0; at < shown.size(); at += perReserve) {
          const std::size_t n = std::min(perReserve, shown.size() - at);
          auto* out = reinterpret_cast<std::uint8_t*>(writer.Reserve(n * width));
          for (std::size_t i = 0; i < n; ++i) StoredBytes(shown[at + i], width, out + i * width);
          writer.Commit(reinterpret_cast<char*>(out + n * width));
        }
      },
      sample.channels[channel]);
  // The pad byte is counted in MonoWavFileBytes and in the RIFF size, but not in the data chunk's
  // size.
  if ((std::uint64_t{count} * width) & 1) writer.Append(std::string_view("\0", 1));
  return writer.Finish();
}

}  // namespace sondral
