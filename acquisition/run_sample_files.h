#pragma once
// The sample file a run writes itself (Sondral.wav), behind a seam so tests see the bytes and make it fail.
#include <cstdint>
#include <span>

#include "samplefiles/wave_header.h"

namespace sondral {

class RunSampleFiles {
 public:
  virtual ~RunSampleFiles() = default;
  // Derives byteRate, blockAlign, dataSize and riffSize for a run of `sampleSize` samples.
  virtual void CompleteHeader(WaveHeader& header, std::int32_t sampleSize) = 0;
  // Moves the previous sample aside and writes the header and `sampleBytes` (samples 1 .. N + 1). False: nothing
  // new was written (the user has been told), so the run hands nothing over.
  [[nodiscard]] virtual bool WriteWave(const WaveHeader& header, std::span<const std::uint8_t> sampleBytes) = 0;
};

}  // namespace sondral
