#pragma once
// What an acquisition run asks of the analysis side, so the run is built and tested before, and apart from,
// the drivers of the outside programs. The analysis dispatch implements it; NoAnalysisHandOff does nothing.
#include <cstdint>
#include <optional>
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

// The analysis mode a run took when it started; nothing when no mode was checked (possible through the settings
// record): such a run brings no window forward and hands its sample over as Visual does.
using RunMode = std::optional<AnalysisMode>;

// The checked radio button, or nothing when none is.
RunMode CheckedMode(const ControlBar& bar);

class AnalysisHandOff {
 public:
  virtual ~AnalysisHandOff() = default;
  // True while a driver sequence (a view button's) is in its waits: a run started now could not hand its
  // sample over, so it is refused before anything is acquired.
  virtual bool SequenceInProgress() const = 0;
  // Each step gets the run's mode, never the bar's: a mode checked during the run's waits is the next run's.
  // Before acquiring: brings forward the windows the mode needs.
  virtual void PreRun(RunMode mode) = 0;
  // After Sondral.wav was written: the XY file and the fitting program (Functional), or SpectraLab (others).
  virtual void PostRun(RunMode mode, const RunSample& sample) = 0;
  // A recording ended by a close or a log-off: the files PostRun would write (the XY file in Functional mode),
  // handed to no program.
  virtual void KeepFiles(RunMode mode, const RunSample& sample) = 0;
  // After the buffer is freed: the Spectral + Functional follow-up (3 s pause, then the SpecFun action).
  virtual void FollowUp(RunMode mode) = 0;
  // Last: closes the conversation with SpectraLab.
  virtual void EndRun() = 0;
};

class NoAnalysisHandOff : public AnalysisHandOff {
 public:
  bool SequenceInProgress() const override { return false; }
  void PreRun(RunMode) override {}
  void PostRun(RunMode, const RunSample&) override {}
  void KeepFiles(RunMode, const RunSample&) override {}
  void FollowUp(RunMode) override {}
  void EndRun() override {}
};

}  // namespace sondral
