/*
 * Connects the analysis dispatch to the bar and to the acquisition run. The bar's actions and each
 * AnalysisHandOff call are forwarded to dispatch_, and do nothing until Attach has made it. It
 * also holds back the missing-program sample view while a run is in progress: PreRun clears the
 * wish, programMissing records it, and EndRun shows the sample once.
 */
#include "program/analysis_programs.h"

#include <utility>

#include "platform/win/short_path.h"

namespace sondral {

// world_ holds references to this object's own seam members, so those members must stay declared
// before world_.
AnalysisPrograms::AnalysisPrograms(AnalysisValues values, FileSystem& files, MessageBoxes& messages,
                                   const std::function<void(std::uint32_t)>& delay)
    : values_(values), world_{windows_,          input_, dde_,     clipboard_, launcher_,
                              openDialog_,       files,  messages, delay,      [] { ::MessageBeep(0); },
                              &win::ShortPathOf, {}} {}

void AnalysisPrograms::Wire(BarActions& actions) {
  actions.viewButton = [this](AnalysisMode mode) { ViewButton(mode); };
  actions.findSpectraLab = [this] {
    if (dispatch_) dispatch_->FindSpectraLabClick();
  };
  actions.findTableCurve = [this] {
    if (dispatch_) dispatch_->FindTableCurveClick();
  };
  // With no dispatch yet the answer is false, so the close is not held back; otherwise BeginClose
  // decides.
  actions.deferClose = [this] { return dispatch_ && dispatch_->BeginClose(); };
}

void AnalysisPrograms::Attach(ControlBar& bar, HWND owner, XyFileWriter writeXyFile) {
  openDialog_.SetOwner(owner);
  dispatch_ = std::make_unique<AnalysisDispatch>(world_, values_, bar, std::move(writeXyFile));
  // A close that came during a sequence comes again once the sequence has ended its waits.
  dispatch_->Guard().onIdle = [owner] { ::PostMessageA(owner, WM_CLOSE, 0, 0); };
}

bool AnalysisPrograms::SequenceInProgress() const { return dispatch_ && dispatch_->SequenceInProgress(); }

void AnalysisPrograms::OnProgramMissing(std::function<void()> showSample) {
  showSample_ = std::move(showSample);
  world_.programMissing = [this] {
    if (inRun_) {
      sampleWanted_ = true;
    } else if (showSample_) {
      showSample_();
    }
  };
}

void AnalysisPrograms::PreRun(RunMode mode) {
  inRun_ = true;
  sampleWanted_ = false;
  if (dispatch_) dispatch_->PreRun(mode);
}

void AnalysisPrograms::PostRun(RunMode mode, const RunSample& sample) {
  if (dispatch_) dispatch_->PostRun(mode, sample);
}

void AnalysisPrograms::KeepFiles(RunMode mode, const RunSample& sample) {
  if (dispatch_) dispatch_->KeepFiles(mode, sample);
}

void AnalysisPrograms::FollowUp(RunMode mode) {
  if (dispatch_) dispatch_->FollowUp(mode);
}

void AnalysisPrograms::EndRun() {
  if (dispatch_) dispatch_->EndRun();
  inRun_ = false;
  // The flag is cleared as it is read, so one run shows the sample at most once, however many
  // programs were missing.
  if (std::exchange(sampleWanted_, false) && showSample_) showSample_();
}

void AnalysisPrograms::ViewButton(AnalysisMode mode) {
  if (!dispatch_) return;
  // There is no default case, so a mode not listed here does nothing.
  switch (mode) {
    case AnalysisMode::Visual:
      dispatch_->ShowTimeSeries();
      break;
    case AnalysisMode::Spectral:
      dispatch_->ShowSpectrum();
      break;
    case AnalysisMode::Functional:
      dispatch_->ShowFunction();
      break;
    case AnalysisMode::SpectralFunctional:
      dispatch_->ShowSelectedAnalysis();
      break;
  }
}

}  // namespace sondral
