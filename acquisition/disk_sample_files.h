#pragma once
// The run's sample file on disk through the sample-file writer: Sondral.wav, the previous one kept as SondralOld.wav.
#include "acquisition/run_sample_files.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "settings/paths.h"

namespace sondral {

class DiskSampleFiles : public RunSampleFiles {
 public:
  DiskSampleFiles(FileSystem& files, MessageBoxes& messages, const Paths& paths)
      : files_(files), messages_(messages), paths_(paths) {}

  void CompleteHeader(WaveHeader& header, std::int32_t sampleSize) override;
  bool WriteWave(const WaveHeader& header, std::span<const std::uint8_t> sampleBytes) override;

 private:
  FileSystem& files_;
  MessageBoxes& messages_;
  const Paths& paths_;
};

}  // namespace sondral
