#pragma once
// The acquisition run behind START: presence, sizes, memory, pre-run step, busy display, the sample (converter,
// test sine or sound card), Sondral.wav, the hand-off to the analysis side, the end of the run. A converter run is
// one call; a sound card's recording goes on after StartRun returns, driven by PollCapture until it is complete or
// stopped.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "acquisition/analysis_hand_off.h"
#include "acquisition/run_display.h"
#include "acquisition/run_sample_files.h"
#include "acquisition/sound_stream.h"
#include "app/port_set.h"
#include "platform/clock.h"
#include "platform/delay.h"
#include "platform/message_boxes.h"
#include "platform/port_access.h"
#include "platform/system_memory.h"
#include "samplefiles/wave_header.h"
#include "settings/control_bar.h"
#include "settings/paths.h"
#include "settings/source.h"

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
  SoundStream& sound;  // the program's one sound stream, shared with the live value
};

// The process-wide values a run reads when it starts, and the header it completes.
struct RunValues {
  const std::int32_t& sampleSize;  // samples
  const std::int32_t& averaging;   // conversions per 16-bit sample
  WaveHeader& waveHeader;          // written by runs alone: the header of the last sample kept
  const PortSet& ports;
  const Paths& paths;  // samplePathsValid: a cut path refuses the run
};

// The inputs of one run, fixed when it starts: what the user changes while the run waits (in a message box or a
// Delay) applies to the next run only, so the buffer, the files and the hand-off always agree.
struct RunInputs {
  std::int32_t sampleSize;  // N
  std::int32_t averaging;   // conversions per 16-bit sample
  Source source;            // the bar's choice: the header's width and rate, the card's device
  WaveHeader header;        // made from the source, completed for this run
  PortSet ports;
  bool test;
  bool memoryCheck;
  bool timeCorrection;
  RunMode mode;  // nothing when no mode was checked

  std::int32_t SamplesToRead() const { return sampleSize + 2; }
  std::int32_t BytesPerSample() const { return source.bitsPerSample / 8; }
};

class BusyScope;
struct CaptureInProgress;

class AcquisitionRun {
 public:
  AcquisitionRun(RunValues values, const ControlBar& bar, RunSeams seams);
  ~AcquisitionRun();
  AcquisitionRun(const AcquisitionRun&) = delete;
  AcquisitionRun& operator=(const AcquisitionRun&) = delete;

  // The whole run; everything the user must know is shown in message boxes. A start while a run or a driver
  // sequence is in progress (from inside one of its waits) is refused with a beep. During a recording it stops
  // the recording, and what was recorded is kept.
  void StartRun();  // START_SpeedButton5Click
  // True from the start of a run (a recording included) until its hand-off has ended.
  bool Running() const { return running_; }

  // While a recording runs: takes what the device has handed back, and ends the run when the recording is
  // complete or has failed. Nothing otherwise.
  void PollCapture();
  bool Capturing() const { return capture_ != nullptr; }
  // " 37 %" from START with the card chosen to the run's end (its preparation and hand-off included), when the
  // live value shows it instead of opening the device.
  std::optional<std::string> CaptureProgress() const;
  // A close or a log-off during a recording: stops it and writes its files, handing them to no program. During the
  // recording's preparation (the pre-run step, whose waits let messages through) the recording will not begin.
  void StopCaptureForExit();
  // True while a recording is being prepared: from its pre-run step's start to its end.
  bool PreparingCapture() const { return preparingCapture_; }

 private:
  RunInputs TakeInputs() const;
  std::optional<std::vector<std::uint8_t>> ReserveBuffer(const RunInputs& inputs);
  void Acquire(const RunInputs& inputs, std::span<std::uint8_t> buffer);
  void AcquireSixteenBit(const RunInputs& inputs, std::span<std::uint8_t> buffer);
  // Sondral.wav, then the hand-off (or only the files), then the end of the run.
  void KeepSample(const RunInputs& inputs, std::vector<std::uint8_t>& buffer, BusyScope& busy, bool handOff);

  void StartCapture(const RunInputs& inputs, std::vector<std::uint8_t> buffer, RecordingHold hold);
  void EndCapture(bool handOff);

  RunValues values_;
  const ControlBar& bar_;
  RunSeams seams_;
  bool running_ = false;
  bool preparingCapture_ = false;
  bool exitBeforeCapture_ = false;  // a close or a log-off came while the recording was prepared
  std::unique_ptr<CaptureInProgress> capture_;
  std::string heldProgress_;  // shown while the recording has the stream but no capture runs
};

}  // namespace sondral
