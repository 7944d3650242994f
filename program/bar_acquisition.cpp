/*
 * Connects the acquisition run to the bar window. StartRun and a timer drive the run, and the
 * timer polls a recording until it ends. A close asked for during a run is remembered and posted
 * to the bar again once the run has stopped. The live reading comes from a recording's progress,
 * the sound card or the converter, in that order.
 */
#include "program/bar_acquisition.h"

#include "acquisition/adc.h"
#include "acquisition/clock_correction.h"
#include "acquisition/live_input.h"
#include "settings/paths.h"

namespace sondral {
namespace {

constexpr UINT capturePollMs = 50;  // half a buffer of the ring

}  // namespace

BarAcquisition::BarAcquisition(win::Application& application, ControlBarForm& bar, RunValues values, FileSystem& files,
                               MessageBoxes& messages, AnalysisHandOff& analysis)
    : bar_(bar),
      portSet_(values.ports),
      ports_(win::ChoosePortAccess(ExecutableDirectory(win::Application::ExeName()))),
      clock_(systemClock_, ports_.deviceSimulated),
      delayer_(application),
      captureTimer_(capturePollMs, [this] { PollCapture(); }),
      sampleFiles_(files, messages, values.paths),
      messages_(messages),
      run_(values, bar.Model(),
           RunSeams{*ports_.access, memory_, clock_, delayer_, *this, analysis, sampleFiles_, messages, soundStream_}) {
}

void BarAcquisition::StartRun() {
  run_.StartRun();  // a recording takes the sound stream from the live level's short read at once
  // StartRun may return with the run already over, so the deferred close is checked here as well
  // as at each poll.
  captureTimer_.SetEnabled(run_.Capturing());
  CloseIfDeferred();
}

void BarAcquisition::PollCapture() {
  run_.PollCapture();
  if (!run_.Capturing()) captureTimer_.SetEnabled(false);
  CloseIfDeferred();
}

void BarAcquisition::CloseIfDeferred() {
  // The flag is cleared before posting, so the close is posted only once.
  if (closeDeferred_ && !run_.Running()) {
    closeDeferred_ = false;
    ::PostMessageA(bar_.Handle(), WM_CLOSE, 0, 0);
  }
}

RunAtClose BarAcquisition::DeferClose() {
  // Read before StopCaptureForExit changes the run's state; it decides between EndsEarly and
  // GoesOn.
  const bool preparing = run_.PreparingCapture();
  run_.StopCaptureForExit();
  if (!run_.Running()) return RunAtClose::NoRun;
  closeDeferred_ = true;
  return preparing ? RunAtClose::EndsEarly : RunAtClose::GoesOn;
}

void BarAcquisition::CorrectClockNow() { (void)CorrectClock(*ports_.access, clock_, messages_); }

std::optional<LiveReading> BarAcquisition::ReadLiveInput() {
  if (const std::optional<std::string> progress = run_.CaptureProgress()) return LiveReading{*progress, false};
  const Source source = bar_.Model().ChosenSource();
  if (source.IsSoundCard()) return liveSound_.Tick(source.device, source.rateHz);
  // Once the chosen source is not the sound card, the live level lets go of the sound stream and
  // leaves the device free.
  liveSound_.Release();
  return ConverterLiveReading(ReadConverter());
}

std::optional<double> BarAcquisition::ReadConverter() {
  // When ProbeAdc gives 0 the field gets no reading; otherwise the reading is the sum of
  // liveReadingCount conversions, not their mean.
  if (ProbeAdc(*ports_.access, portSet_) == 0) return std::nullopt;
  double sum = 0.0;
  for (int i = 0; i < liveReadingCount; ++i) sum += ReadConversion(*ports_.access, portSet_);
  return sum;
}

}  // namespace sondral
