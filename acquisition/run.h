#pragma once
// The acquisition run behind START: presence, sizes, memory, pre-run step, busy display, the sample (converter
// or test sine), Sondral.wav, the hand-off to the analysis side, the end of the run.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "acquisition/analysis_hand_off.h"
#include "acquisition/run_display.h"
#include "acquisition/run_sample_files.h"
#include "app/port_set.h"
#include "platform/clock.h"
#include "platform/delay.h"
#include "platform/message_boxes.h"
#include "platform/port_access.h"
#include "platform/system_memory.h"
#include "samplefiles/wave_header.h"
#include "settings/control_bar.h"
#include "settings/paths.h"

namespace sondral {

// Everything a run reaches outside itself.
struct RunSeams {
  PortAccess& ports;
  SystemMemory& memory;
  Clock& clock;
  Delayer& delayer;
  RunDisplay& display;
  AnalysisHandOff& analysis;
  RunSampleFiles& files;
  MessageBoxes& messages;
};

// The process-wide values a run reads when it starts, and the header it completes.
struct RunValues {
  const std::int32_t& sampleSize;  // samples
  const std::int32_t& averaging;   // conversions per 16-bit sample
  WaveHeader& waveHeader;          // the run writes back the header it completed
  const PortSet& ports;
  const Paths& paths;  // samplePathsValid: a cut path refuses the run
};

// The inputs of one run, fixed when it starts: what the user changes while the run waits (in a message box or a
// Delay) applies to the next run only, so the buffer, the files and the hand-off always agree.
struct RunInputs {
  std::int32_t sampleSize;      // N
  std::int32_t averaging;       // conversions per 16-bit sample
  std::uint16_t bitsPerSample;  // 16 or 8
  WaveHeader header;            // completed for this run
  PortSet ports;
  bool test;
  bool memoryCheck;
  bool timeCorrection;
  RunMode mode;  // nothing when no mode was checked

  std::int32_t SamplesToRead() const { return sampleSize + 2; }
  std::int32_t BytesPerSample() const { return bitsPerSample / 8; }
};

class AcquisitionRun {
 public:
  AcquisitionRun(RunValues values, const ControlBar& bar, RunSeams seams) : values_(values), bar_(bar), seams_(seams) {}

  // The whole run; everything the user must know is shown in message boxes. A start while a run or a driver
  // sequence is in progress (from inside one of its waits) is refused with a beep.
  void StartRun();  // START_SpeedButton5Click
  bool Running() const { return running_; }

 private:
  RunInputs TakeInputs() const;
  std::optional<std::vector<std::uint8_t>> ReserveBuffer(const RunInputs& inputs);
  void Acquire(const RunInputs& inputs, std::span<std::uint8_t> buffer);
  void AcquireSixteenBit(const RunInputs& inputs, std::span<std::uint8_t> buffer);

  RunValues values_;
  const ControlBar& bar_;
  RunSeams seams_;
  bool running_ = false;
};

}  // namespace sondral
