// Writes Sondral.wav (twice, so that SondralOld.wav exists too) and Sondral.dat for two fixed samples, one 16-bit
// and one 8-bit, into <folder>/16 and <folder>/8. Built natively and for Windows: the Wine test compares the two.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "samplefiles/wav_file.h"
#include "samplefiles/xy_file.h"
#include "tests/fakes/real_file_system.h"

namespace sondral {
namespace {

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

class PrintedMessages : public MessageBoxes {
 public:
  bool shown = false;
  void Show(std::string_view text) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    shown = true;
  }
};

// Full scale, the smallest steps, the tie values, then a fixed pseudo-random sequence: N + 2 samples.
std::vector<std::uint8_t> Buffer(std::int32_t sampleSize, std::uint16_t bits) {
  const std::size_t bytesPerSample = bits / 8;
  std::vector<std::uint8_t> bytes((static_cast<std::size_t>(sampleSize) + 2) * bytesPerSample);
  const std::uint8_t fixed[] = {0x00, 0x80, 0xC0, 0x7F, 0x01, 0x00, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0x00, 0xFF, 0x80};
  std::uint32_t state = 20261212;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    state = state * 1103515245u + 12345u;
    bytes[i] = i < sizeof fixed ? fixed[i] : static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

bool WriteBoth(const std::string& folder, std::uint16_t bits, std::uint32_t rateHz, std::int32_t sampleSize) {
  std::filesystem::create_directories(folder);
  const std::unique_ptr<FileSystem> files = testing::MakeRealFileSystem();
  PrintedMessages messages;
  const std::vector<std::uint8_t> buffer = Buffer(sampleSize, bits);
  WaveHeader header = InitialWaveHeader();
  header.bitsPerSample = bits;
  header.sampleRate = rateHz;
  CompleteWaveHeader(header, sampleSize);
  const std::span<const std::uint8_t> sampleBytes = std::span(buffer).subspan(bits / 8, header.dataSize);
  const std::string wav = folder + separator + "Sondral.wav";
  const std::string oldWav = folder + separator + "SondralOld.wav";
  const std::string dat = folder + separator + "Sondral.dat";
  // The first file, of half the sample, becomes SondralOld.wav when the whole one is written.
  WaveHeader half = header;
  CompleteWaveHeader(half, sampleSize / 2);
  return WriteWaveFile(*files, messages, wav, oldWav, half, sampleBytes.first(half.dataSize)) &&
         WriteWaveFile(*files, messages, wav, oldWav, header, sampleBytes) &&
         WriteXyFile(*files, messages, dat, {buffer, sampleSize, bits, rateHz}) && !messages.shown;
}

}  // namespace
}  // namespace sondral

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = sondral::WriteBoth(folder + sondral::separator + "16", 16, 23166, 65536) &&
                       sondral::WriteBoth(folder + sondral::separator + "8", 8, 830000, 4096);
  return written ? 0 : 1;
}
