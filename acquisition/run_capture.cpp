// The sound card's side of a run: a recording that goes on after StartRun returns, polled from the window thread,
// and kept or refused whole when it ends.
#include <cstring>

#include "acquisition/run.h"
#include "acquisition/run_scopes.h"
#include "acquisition/sound_capture.h"

namespace sondral {

struct CaptureInProgress {
  RunInputs inputs;
  std::vector<std::uint8_t> buffer;  // reserved when the run started, so memory fails before the recording
  SoundCapture capture;
};

AcquisitionRun::AcquisitionRun(RunValues values, const ControlBar& bar, RunSeams seams)
    : values_(values), bar_(bar), seams_(seams) {}

AcquisitionRun::~AcquisitionRun() = default;

void AcquisitionRun::StartCapture(const RunInputs& inputs, std::vector<std::uint8_t> buffer) {
  exitBeforeCapture_ = false;
  {
    RunningScope preparing(preparingCapture_);
    seams_.analysis.PreRun(inputs.mode);
  }
  if (exitBeforeCapture_) {  // closed in the pre-run step's waits: nothing recorded, nothing handed over
    seams_.analysis.EndRun();
    return;
  }
  BusyScope busy(seams_.display);
  const SoundCaptureRequest request{inputs.source.device, inputs.source.rateHz, inputs.sampleSize};
  auto capture = std::make_unique<CaptureInProgress>(
      CaptureInProgress{inputs, std::move(buffer), SoundCapture(seams_.sound, request)});
  if (capture->capture.Start(seams_.clock.TickCountMs()) == CapturePhase::Failed) {
    busy.ShowIdle();
    seams_.messages.Show(capture->capture.Message());  // nothing written: the last sample files stay
    seams_.analysis.EndRun();
    return;
  }
  busy.Keep();
  capture_ = std::move(capture);
}

void AcquisitionRun::PollCapture() {
  if (!capture_) return;
  if (capture_->capture.Poll(seams_.clock.TickCountMs()) == CapturePhase::Recording) return;
  EndCapture(true);
}

std::optional<std::string> AcquisitionRun::CaptureProgress() const {
  if (!capture_) return std::nullopt;
  return capture_->capture.ProgressText();
}

void AcquisitionRun::StopCaptureForExit() {
  if (capture_) {
    EndCapture(false);
  } else if (preparingCapture_) {
    exitBeforeCapture_ = true;
  }
}

void AcquisitionRun::EndCapture(bool handOff) {
  // Taken out first: a poll or a start from inside this run's waits finds no recording.
  const std::unique_ptr<CaptureInProgress> ended = std::move(capture_);
  RunningScope running(running_);
  BusyScope busy(seams_.display, BusyScope::Start::AlreadyShown);
  SoundCapture& capture = ended->capture;
  if (capture.Phase() == CapturePhase::Recording) (void)capture.Stop();
  if (capture.Phase() != CapturePhase::Done) {
    busy.ShowIdle();
    seams_.messages.Show(capture.Message());  // nothing written: the last sample files stay
    seams_.analysis.EndRun();
    return;
  }
  // A stopped recording is kept as a run of the samples it holds; the sample-size field keeps its N.
  RunInputs inputs = ended->inputs;
  inputs.sampleSize = capture.KeptSampleSize();
  seams_.files.CompleteHeader(inputs.header, inputs.sampleSize);
  const std::span<const std::int16_t> samples = capture.Samples();
  ended->buffer.resize(samples.size_bytes());
  std::memcpy(ended->buffer.data(), samples.data(), samples.size_bytes());
  KeepSample(inputs, ended->buffer, busy, handOff);
}

}  // namespace sondral
