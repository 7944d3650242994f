// A file offered to the viewer, any bytes: it is read only within them, and either it is accepted as what it is (8,
// 16, 24 or 32 bits of PCM or 32-bit float, its channels apart, a rate, every sample of its data chunk that the file
// holds and nothing beyond) or it is refused with a message of printable text that names it. Reading it through
// the file system seam gives the same answer; a read stopped before it starts holds nothing.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "samplefiles/wav_reader.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fuzz/fuzz_check.h"

namespace sondral {
namespace {

const std::string path = "C:\\x\\a.wav";

std::uint32_t U32At(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16) |
         static_cast<std::uint32_t>(file[at + 3]) << 24;
}

std::uint16_t U16At(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

bool IdAt(std::span<const std::uint8_t> file, std::size_t at, const char* id) {
  return std::string(file.begin() + static_cast<std::ptrdiff_t>(at),
                     file.begin() + static_cast<std::ptrdiff_t>(at + 4)) == id;
}

// The harness's own walk of an accepted file to its first fmt chunk's body.
std::size_t FormatAt(std::span<const std::uint8_t> file) {
  std::size_t at = 12;
  while (!IdAt(file, at, "fmt ")) {
    const std::uint32_t size = U32At(file, at + 4);
    at += 8 + size + size % 2;
    SONDRAL_FUZZ_CHECK(at + 8 <= file.size());
  }
  return at + 8;
}

// The value the file stores for sample `at` as the reader must hold it.
double Stored(std::span<const std::uint8_t> file, std::size_t at, const WavSample& sample) {
  const std::uint32_t word = sample.bitsPerSample == 8    ? file[at]
                             : sample.bitsPerSample == 16 ? U16At(file, at)
                             : sample.bitsPerSample == 24 ? U16At(file, at) | std::uint32_t{file[at + 2]} << 16
                                                          : U32At(file, at);
  if (sample.floatingPoint) {
    float value = 0;
    std::memcpy(&value, &word, sizeof value);
    return std::isfinite(value) ? value : 0.0;
  }
  switch (sample.bitsPerSample) {
    case 8:
      return static_cast<int>(word) - 128;
    case 16:
      return static_cast<std::int16_t>(word);
    case 24:
      return static_cast<std::int32_t>(word << 8) >> 8;
    default:
      return static_cast<std::int32_t>(word);
  }
}

void CheckAccepted(std::span<const std::uint8_t> file, const WavSample& sample) {
  const std::uint16_t bits = sample.bitsPerSample;
  SONDRAL_FUZZ_CHECK(bits == 8 || bits == 16 || bits == 24 || bits == 32);
  SONDRAL_FUZZ_CHECK(!sample.floatingPoint || bits == 32);
  SONDRAL_FUZZ_CHECK(sample.rateHz > 0);
  SONDRAL_FUZZ_CHECK(!sample.channels.empty());
  SONDRAL_FUZZ_CHECK(sample.extremes.size() == sample.channels.size());
  const std::size_t frames = sample.Frames();
  SONDRAL_FUZZ_CHECK(frames > 0);
  const std::size_t width = bits / 8;
  const std::size_t blockAlign = width * sample.channels.size();
  SONDRAL_FUZZ_CHECK(sample.dataOffset >= 44);
  SONDRAL_FUZZ_CHECK(sample.dataOffset + frames * blockAlign <= file.size());
  SONDRAL_FUZZ_CHECK(IdAt(file, sample.dataOffset - 8, "data"));
  // The data chunk's size: exactly the samples held; or a streamed size (0, all ones, a pipe's 0x7FFFF000), the samples
  // running to the file's end; or more than the file holds, every whole frame it holds shown and the announced count
  // kept.
  const std::uint32_t dataSize = U32At(file, sample.dataOffset - 4);
  const std::size_t wholeFramesToTheEnd = (file.size() - sample.dataOffset) / blockAlign;
  const bool beyondTheEnd = dataSize > file.size() - sample.dataOffset;
  if (dataSize == 0 || dataSize == 0xFFFFFFFF || (dataSize == 0x7FFFF000 && beyondTheEnd)) {
    SONDRAL_FUZZ_CHECK(frames == wholeFramesToTheEnd);
    SONDRAL_FUZZ_CHECK(sample.announcedFrames == frames);
  } else if (beyondTheEnd) {
    SONDRAL_FUZZ_CHECK(frames == wholeFramesToTheEnd);
    SONDRAL_FUZZ_CHECK(sample.announcedFrames == dataSize / blockAlign);
  } else {
    SONDRAL_FUZZ_CHECK(dataSize == frames * blockAlign);
    SONDRAL_FUZZ_CHECK(sample.announcedFrames == frames);
  }
  const std::size_t format = FormatAt(file);
  const std::uint16_t tag = U16At(file, format);
  SONDRAL_FUZZ_CHECK(tag == 1 || tag == 3 || tag == 0xFFFE);
  SONDRAL_FUZZ_CHECK(tag == 0xFFFE || sample.floatingPoint == (tag == 3));
  SONDRAL_FUZZ_CHECK(U16At(file, format + 2) == sample.channels.size());
  SONDRAL_FUZZ_CHECK(U32At(file, format + 4) == sample.rateHz);
  SONDRAL_FUZZ_CHECK(U16At(file, format + 14) == bits);
  for (std::size_t channel = 0; channel < sample.channels.size(); ++channel) {
    double low = Stored(file, sample.dataOffset + channel * width, sample);
    double high = low;
    for (std::size_t i = 0; i < frames; ++i) {
      const double expected = Stored(file, sample.dataOffset + i * blockAlign + channel * width, sample);
      SONDRAL_FUZZ_CHECK(ValueAt(sample.channels[channel], i) == expected);
      low = std::min(low, expected);
      high = std::max(high, expected);
    }
    SONDRAL_FUZZ_CHECK(sample.extremes[channel] == (ValueExtremes{low, high}));
  }
}

void CheckRefused(const std::string& problem) {
  const std::string named = "\"" + path + "\" ";
  SONDRAL_FUZZ_CHECK(problem.size() > named.size() + 1);
  SONDRAL_FUZZ_CHECK(problem.starts_with(named));
  SONDRAL_FUZZ_CHECK(problem.ends_with("."));
  for (const char c : problem) SONDRAL_FUZZ_CHECK(c >= 0x20 && c < 0x7F);
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  const std::span<const std::uint8_t> file(data, size);
  const WavReading reading = ParseWav(file, path);
  if (reading.sample) {
    SONDRAL_FUZZ_CHECK(reading.problem.empty());
    CheckAccepted(file, *reading.sample);
  } else {
    CheckRefused(reading.problem);
  }

  testing::FakeFileSystem files;
  files.Put(path, std::vector<std::uint8_t>(file.begin(), file.end()));
  const WavReading throughSeam = ReadWavFile(files, path);
  SONDRAL_FUZZ_CHECK(throughSeam.problem == reading.problem);
  SONDRAL_FUZZ_CHECK(throughSeam.sample.has_value() == reading.sample.has_value());
  if (reading.sample) SONDRAL_FUZZ_CHECK(throughSeam.sample->channels == reading.sample->channels);

  // Asked to stop before it starts, the reader still refuses what it refuses, and holds nothing of the rest.
  const std::atomic<bool> stop{true};
  const WavReading stopped = ReadWavFile(files, path, {nullptr, &stop, nullptr});
  SONDRAL_FUZZ_CHECK(!stopped.sample);
  SONDRAL_FUZZ_CHECK(stopped.problem == reading.problem);
  return 0;
}
