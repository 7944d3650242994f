// A file offered to the viewer, any bytes: it is read only within them, and either it is accepted as what it is (8
// or 16 bits, one PCM channel, a rate, every sample of its data chunk and nothing beyond) or it is refused with a
// message of printable text that names it. Reading it through the file system seam gives the same answer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"
#include "tests/fuzz/fuzz_check.h"
#include "viewer/wav_reader.h"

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

void CheckAccepted(std::span<const std::uint8_t> file, const WavSample& sample) {
  SONDRAL_FUZZ_CHECK(sample.bitsPerSample == 8 || sample.bitsPerSample == 16);
  SONDRAL_FUZZ_CHECK(sample.rateHz > 0);
  SONDRAL_FUZZ_CHECK(!sample.values.empty());
  const std::size_t width = sample.bitsPerSample / 8;
  SONDRAL_FUZZ_CHECK(sample.dataOffset >= 44);
  SONDRAL_FUZZ_CHECK(sample.dataOffset + sample.values.size() * width <= file.size());
  SONDRAL_FUZZ_CHECK(IdAt(file, sample.dataOffset - 8, "data"));
  SONDRAL_FUZZ_CHECK(U32At(file, sample.dataOffset - 4) == sample.values.size() * width);
  SONDRAL_FUZZ_CHECK(U32At(file, 4) == file.size() - 8);
  const std::size_t format = FormatAt(file);
  SONDRAL_FUZZ_CHECK(U16At(file, format) == 1);      // PCM
  SONDRAL_FUZZ_CHECK(U16At(file, format + 2) == 1);  // one channel
  SONDRAL_FUZZ_CHECK(U32At(file, format + 4) == sample.rateHz);
  SONDRAL_FUZZ_CHECK(U16At(file, format + 14) == sample.bitsPerSample);
  for (std::size_t i = 0; i < sample.values.size(); ++i) {
    const std::size_t at = sample.dataOffset + i * width;
    const int expected = width == 2 ? static_cast<std::int16_t>(U16At(file, at)) : file[at] - 128;
    SONDRAL_FUZZ_CHECK(sample.values[i] == expected);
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
  if (reading.sample) SONDRAL_FUZZ_CHECK(throughSeam.sample->values == reading.sample->values);
  return 0;
}
