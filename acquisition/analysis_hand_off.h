#pragma once
// What an acquisition run asks of the analysis side, so the run is built and tested before, and apart from,
// the drivers of the outside programs. The analysis dispatch implements it; NoAnalysisHandOff does nothing.
#include <cstdint>
#include <span>

#include "settings/control_bar.h"

namespace sondral {

// The sample of one run as it stands after acquisition: inputs fixed when the run started.
struct RunSample {
  std::span<const std::uint8_t> buffer;  // samples 0 .. N + 1, 1 or 2 bytes each (int16 little-endian for 16 bits)
  std::int32_t sampleSize;               // N
  std::uint16_t bitsPerSample;           // 16 or 8
  std::uint32_t sampleRate;              // Hz, as recorded in the WAV header
};

class AnalysisHandOff {
 public:
  virtual ~AnalysisHandOff() = default;
  // Before acquiring: brings forward the windows the mode needs.
  virtual void PreRun(AnalysisMode mode) = 0;
  // After Sondral.wav was written: the XY file and the fitting program (Functional), or SpectraLab (others).
  virtual void PostRun(AnalysisMode mode, const RunSample& sample) = 0;
  // After the buffer is freed: the Spectral + Functional follow-up (3 s pause, then the SpecFun action).
  virtual void FollowUp(AnalysisMode mode) = 0;
  // Last: closes the conversation with SpectraLab.
  virtual void EndRun() = 0;
};

class NoAnalysisHandOff : public AnalysisHandOff {
 public:
  void PreRun(AnalysisMode) override {}
  void PostRun(AnalysisMode, const RunSample&) override {}
  void FollowUp(AnalysisMode) override {}
  void EndRun() override {}
};

}  // namespace sondral
