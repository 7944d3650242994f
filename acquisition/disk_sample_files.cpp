#include "acquisition/disk_sample_files.h"

#include <cstring>
#include <vector>

namespace sondral {
namespace {

// Until the sample-file writers join the program, the run writes Sondral.wav itself, by the same rules.
constexpr char checkMakeBackup[] = "Check  <Make Backup>  in  SpectraLAB  File I/O  Options !";
constexpr char errorWritingSampleFile[] = "Error Writing Sample File !";

}  // namespace

void DiskSampleFiles::CompleteHeader(WaveHeader& header, std::int32_t sampleSize) {
  const std::uint32_t bytesPerSample = header.bitsPerSample / 8u;
  header.byteRate = (static_cast<std::uint32_t>(header.channelCount) * header.sampleRate * header.bitsPerSample) >> 3;
  header.blockAlign = static_cast<std::uint16_t>(bytesPerSample * header.channelCount);
  header.dataSize = (static_cast<std::uint32_t>(sampleSize) + 1) * bytesPerSample;
  header.riffSize = header.dataSize + 36;
}

bool DiskSampleFiles::WriteWave(const WaveHeader& header, std::span<const std::uint8_t> sampleBytes) {
  const std::string wav = PathText(paths_.wavPath);
  const std::string oldWav = PathText(paths_.oldWavPath);
  if (files_.Exists(oldWav)) (void)files_.Remove(oldWav);
  if (files_.Exists(wav) && !files_.Rename(wav, oldWav)) {
    messages_.Show(checkMakeBackup);
    return false;
  }
  std::vector<std::uint8_t> bytes(sizeof header + sampleBytes.size());
  std::memcpy(bytes.data(), &header, sizeof header);  // the image is little-endian, as the file wants it
  std::memcpy(bytes.data() + sizeof header, sampleBytes.data(), sampleBytes.size());
  if (!files_.WriteWholeFile(wav, bytes)) {
    messages_.Show(errorWritingSampleFile);
    return false;
  }
  return true;
}

}  // namespace sondral
