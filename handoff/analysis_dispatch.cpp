/*
 * Implements the run hand-off and the bar's analysis buttons by running each action as a sequence
 * under one SequenceGuard. That guard is shared with the SpectraLab and fitting drivers, so their
 * waits see the same refusals and the same close. A run goes PreRun to bring a window forward,
 * then PostRun, which either writes the XY file and fits it or sends the sample to SpectraLab,
 * then FollowUp. In the spectral-and-function mode, FollowUp waits and then copies the plot into
 * the fitting program.
 */
#include "handoff/analysis_dispatch.h"

#include "handoff/outside_programs.h"
#include "handoff/program_search.h"
#include "samplefiles/xy_file.h"

namespace sondral {

XyFileWriter SampleXyFileWriter(FileSystem& files, MessageBoxes& messages) {
  // The lambda keeps references, so `files` and `messages` must outlive the writer.
  return [&files, &messages](const RunSample& sample, const std::string& datPath) {
    const XySample rows{sample.buffer, sample.sampleSize, sample.bitsPerSample, sample.sampleRate,
                        XyDescription::TimeSeries};
    return WriteXyFile(files, messages, datPath, rows);
  };
}

// The guard is built from world.delay before both drivers, which take it by reference; this relies
// on guard_ being declared before them.
AnalysisDispatch::AnalysisDispatch(OutsideWorld& world, AnalysisValues values, ControlBar& bar,
                                   XyFileWriter writeXyFile)
    : world_(world),
      values_(values),
      bar_(bar),
      writeXyFile_(std::move(writeXyFile)),
      guard_(world.delay),
      spectraLab_(world, guard_,
                  {.spectraLabPath = values.spectraLabPath,
                   .fileOpenCommand = values.paths.fileOpenCommand,
                   .currentView = values.currentView}),
      fitting_(world, guard_, bar,
               {.choice = values.fittingChoice,
                .tableCurvePath = values.tableCurvePath,
                .peakFitPath = values.peakFitPath,
                .datPath = values.paths.datPath,
                .currentView = values.currentView}) {}

void AnalysisDispatch::Sequence(const std::function<void()>& steps, SequenceKind kind) {
  SequenceScope scope(guard_, kind);
  if (!scope.Entered()) {
    // There is no beep during a close, because the refusal then comes from the close itself.
    if (!guard_.Closing() && world_.beep) world_.beep();
    return;
  }
  steps();
}

void AnalysisDispatch::ViewSequence(const std::function<void()>& steps, SequenceKind kind) {
  // A recording is checked only when the callback has been set.
  if (recording && recording()) {
    if (world_.beep) world_.beep();
    return;
  }
  Sequence(steps, kind);
}

void AnalysisDispatch::ShowFittingWindow() {
  if (values_.fittingChoice == FittingChoice::TableCurve) {
    fitting_.ShowTableCurve();
  } else {
    fitting_.ShowPeakFit();
  }
}

void AnalysisDispatch::CopyPlotToFitting() {
  CurrentView copied = CurrentView::None;
  // If the view's data cannot be copied, the user is told to select a view, unless the guard is
  // closing.
  if (!spectraLab_.CopyViewData(copied)) {
    if (guard_.Closing()) return;
    if (world_.beep) world_.beep();
    world_.messages.Show(selectViewFirst);
    return;
  }
  // The pause lets the clipboard settle; a false Wait ends the steps before the clipboard is read.
  if (!guard_.Wait(clipboardSettlePauseMs)) return;
  fitting_.ClipboardToFitting(copied);
}

void AnalysisDispatch::PreRun(RunMode mode) {
  if (!mode) return;  // no mode checked: no window comes forward
  Sequence([this, mode] {
    switch (*mode) {
      case AnalysisMode::Visual:
        spectraLab_.ShowTimeSeries();
        break;
      case AnalysisMode::Spectral:
        spectraLab_.ShowSpectrum();
        break;
      case AnalysisMode::Functional:
        ShowFittingWindow();
        break;
      // The fitting window comes forward first and the spectrum after it.
      case AnalysisMode::SpectralFunctional:
        ShowFittingWindow();
        spectraLab_.ShowSpectrum();
        break;
    }
  });
}

void AnalysisDispatch::PostRun(RunMode mode, const RunSample& sample) {
  // `sample` is captured by reference. Sequence runs the steps before it returns, so the reference
  // remains valid.
  Sequence([this, mode, &sample] {
    if (mode == AnalysisMode::Functional) {
      const std::string datPath = PathText(values_.paths.datPath);
      // The writer has told the user why the file is missing; the fitting program is not given it.
      if (writeXyFile_ && writeXyFile_(sample, datPath)) fitting_.FitDataFile(datPath);
      return;
    }
    // Visual mode and an empty mode both send the non-spectral commands.
    const bool spectral = mode == AnalysisMode::Spectral || mode == AnalysisMode::SpectralFunctional;
    spectraLab_.SendSampleToSpectraLab(spectral, sample.sampleSize);
  });
}

void AnalysisDispatch::KeepFiles(RunMode mode, const RunSample& sample) {
  // Writes Sondral.dat outside any sequence, for the Functional mode only.
  if (mode != AnalysisMode::Functional || !writeXyFile_) return;
  (void)writeXyFile_(sample, PathText(values_.paths.datPath));  // the writer reports its own failure
}

void AnalysisDispatch::FollowUp(RunMode mode) {
  if (mode != AnalysisMode::SpectralFunctional) return;
  Sequence([this] {
    // The sample's commands have all been answered: the other buttons may run in the pause.
    if (guard_.Wait(followUpPauseMs, WaitOpenTo::Everything)) CopyPlotToFitting();
  });
}

void AnalysisDispatch::EndRun() { spectraLab_.CloseConversation(); }

void AnalysisDispatch::ShowTimeSeries() {
  ViewSequence([this] { spectraLab_.ShowTimeSeries(); });
}

void AnalysisDispatch::ShowSpectrum() {
  if (values_.currentView == CurrentView::Spectrum) {
    // When the spectrum is already the current view, its analysis is rerun; this sends only
    // messages, so it can run inside another sequence's message-only waits.
    ViewSequence([this] { spectraLab_.RerunSpectralAnalysis(); }, SequenceKind::MessagesOnly);
  } else {
    ViewSequence([this] { spectraLab_.ShowSpectrum(); });
  }
}

// Starting and showing the fitting program sends it no keys: it may run inside the fitting waits.
void AnalysisDispatch::ShowFunction() {
  ViewSequence([this] { ShowFittingWindow(); }, SequenceKind::MessagesOnly);
}

void AnalysisDispatch::ShowSelectedAnalysis() {
  ViewSequence([this] { CopyPlotToFitting(); });
}

// The bar's click action checks the item, unchecks its partner and sets FittingChoice.
void AnalysisDispatch::TableCurveClick() { bar_.ClickMenuItem(MenuItem::TableCurve); }
void AnalysisDispatch::PeakFitClick() { bar_.ClickMenuItem(MenuItem::PeakFit); }

// Not guarded: unchecking it is how the user ends the fitting waits.
void AnalysisDispatch::FittingClick() { bar_.ClickMenuItem(MenuItem::Fitting); }

void AnalysisDispatch::FindSpectraLabClick() {
  // A program found by the search replaces the stored path in the settings record.
  LocateProgram(ProgramSearch::SpectraLab, world_, values_.spectraLabPath);
}

void AnalysisDispatch::FindTableCurveClick() {
  LocateProgram(ProgramSearch::TableCurve, world_, values_.tableCurvePath);
}

}  // namespace sondral
