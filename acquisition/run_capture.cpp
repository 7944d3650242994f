// The sound card's side of a run: a recording that goes on after StartRun returns, polled from the window thread,
// and kept or refused whole when it ends.
#include "acquisition/run.h"
#include "acquisition/run_scopes.h"
#include "acquisition/sound_capture.h"
#include "acquisition/sound_device.h"

namespace sondral {

struct CaptureInProgress {
  CaptureInProgress(const RunInputs& runInputs, std::vector<std::uint8_t> reserved, RecordingHold streamHold,
                    SoundStream& stream, const SoundCaptureRequest& request)
      : inputs(runInputs), buffer(std::move(reserved)), hold(std::move(streamHold)), capture(stream, request, buffer) {}

  RunInputs inputs;
  std::vector<std::uint8_t> buffer;  // reserved when the run started: the capture records straight into it
  RecordingHold hold;                // the stream is the recording's until this ends
  SoundCapture capture;
};

AcquisitionRun::AcquisitionRun(RunValues values, const ControlBar& bar, RunSeams seams)
    : values_(values), bar_(bar), seams_(seams) {}

AcquisitionRun::~AcquisitionRun() = default;

void AcquisitionRun::StartCapture(const RunInputs& inputs, std::vector<std::uint8_t> buffer, RecordingHold hold) {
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
  // Found now, by name: the system's places move when a device earlier in its list is unplugged.
  const std::optional<int> device = SoundDevicePlace(inputs.source.device, seams_.sound.DeviceNames());
  std::unique_ptr<CaptureInProgress> capture;
  if (device) {
    const SoundCaptureRequest request{*device, inputs.source.rateHz, inputs.sampleSize};
    capture = std::make_unique<CaptureInProgress>(inputs, std::move(buffer), std::move(hold), seams_.sound, request);
  }
  if (!capture || capture->capture.Start(seams_.clock.TickCountMs()) == CapturePhase::Failed) {
    busy.ShowIdle();
    // Nothing written: the last sample files stay. Not Enough Memory! when the ring's buffers could not be had.
    seams_.messages.Show(capture ? capture->capture.Message() : NotConnectedText(inputs.source.device.name));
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
  if (capture_) return capture_->capture.ProgressText();
  if (seams_.sound.Holder() == SoundUser::Recording) return heldProgress_;
  return std::nullopt;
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
  if (capture.Phase() == CapturePhase::Recording) (void)capture.Stop(seams_.clock.TickCountMs());
  heldProgress_ = capture.ProgressText();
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
  ended->buffer.resize(capture.KeptSamples() * sizeof(std::int16_t));  // smaller: the samples stay where they are
  KeepSample(inputs, ended->buffer, busy, handOff);
}

}  // namespace sondral
