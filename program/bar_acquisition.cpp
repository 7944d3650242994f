#include "program/bar_acquisition.h"

#include "acquisition/adc.h"
#include "acquisition/clock_correction.h"
#include "acquisition/live_input.h"
#include "settings/paths.h"

namespace sondral {

BarAcquisition::BarAcquisition(win::Application& application, ControlBarForm& bar, RunValues values, FileSystem& files,
                               MessageBoxes& messages, AnalysisHandOff& analysis)
    : bar_(bar),
      portSet_(values.ports),
      ports_(win::ChoosePortAccess(ExecutableDirectory(win::Application::ExeName()))),
      clock_(systemClock_, ports_.deviceSimulated),
      delayer_(application),
      sampleFiles_(files, messages, values.paths),
      messages_(messages),
      run_(values, bar.Model(),
           RunSeams{*ports_.access, memory_, clock_, delayer_, *this, analysis, sampleFiles_, messages}) {}

void BarAcquisition::StartRun() {
  run_.StartRun();
  if (closeDeferred_ && !run_.Running()) {
    closeDeferred_ = false;
    ::PostMessageA(bar_.Handle(), WM_CLOSE, 0, 0);
  }
}

bool BarAcquisition::DeferClose() {
  if (!run_.Running()) return false;
  closeDeferred_ = true;
  return true;
}

void BarAcquisition::CorrectClockNow() { (void)CorrectClock(*ports_.access, clock_, messages_); }

std::optional<double> BarAcquisition::ReadLiveInput() {
  if (ProbeAdc(*ports_.access, portSet_) == 0) return std::nullopt;
  double sum = 0.0;
  for (int i = 0; i < liveReadingCount; ++i) sum += ReadConversion(*ports_.access, portSet_);
  return sum;
}

}  // namespace sondral
