/*
 * Sends the run's header completion and WAV writing to the sample-file writer, passing along the
 * file system, the message boxes and the current and old WAV paths.
 */
#include "acquisition/disk_sample_files.h"

#include "samplefiles/wav_file.h"

namespace sondral {

void DiskSampleFiles::CompleteHeader(WaveHeader& header, std::int32_t sampleSize) {
  CompleteWaveHeader(header, sampleSize);
}

bool DiskSampleFiles::WriteWave(const WaveHeader& header, std::span<const std::uint8_t> sampleBytes) {
  return WriteWaveFile(files_, messages_, PathText(paths_.wavPath), PathText(paths_.oldWavPath), header, sampleBytes);
}

}  // namespace sondral
