/*
 * Routes the control bar's run events, speed buttons and menu items to the outside analysis
 * programs. Each driver action runs inside Sequence, which admits one at a time through the guard
 * and beeps on a refused request unless the program is closing. Run events read the checked mode
 * from the bar rather than their AnalysisMode argument, so PreRun, PostRun and FollowUp follow
 * whatever the bar shows when they are called.
 */
#include "analysis/analysis_dispatch.h"

#include "analysis/outside_programs.h"
#include "analysis/program_search.h"
#include "samplefiles/xy_file.h"

namespace sondral {

XyFileWriter SampleXyFileWriter(FileSystem& files, MessageBoxes& messages) {
  // Captures the file system and message boxes by reference, so both must outlive the returned
  // writer.
  return [&files, &messages](const RunSample& sample, const std::string& datPath) {
    const XySample rows{sample.buffer, sample.sampleSize, sample.bitsPerSample, sample.sampleRate,
                        XyDescription::TimeSeries};
    return WriteXyFile(files, messages, datPath, rows);
  };
}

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

void AnalysisDispatch::Sequence(const std::function<void()>& steps) {
  SequenceScope scope(guard_);
  if (!scope.Entered()) {
    if (!guard_.Closing() && world_.beep) world_.beep();
    return;
  }
  steps();
}

void AnalysisDispatch::ShowFittingWindow() {
  if (values_.fittingChoice == FittingChoice::fcTableCurve) {
    fitting_.ShowTableCurve();
  } else {
    fitting_.ShowPeakFit();
  }
}

void AnalysisDispatch::CopyPlotToFitting() {
  CurrentView copied = CurrentView::vwNone;
  // A failed copy while closing stays silent; otherwise the user hears a beep and is told to pick
  // a view first.
  if (!spectraLab_.CopyViewData(copied)) {
    if (guard_.Closing()) return;
    if (world_.beep) world_.beep();
    world_.messages.Show(selectViewFirst);
    return;
  }
  // A close during this pause drops the paste, so nothing reaches the fitting program.
  if (!guard_.Wait(clipboardSettlePauseMs)) return;
  fitting_.ClipboardToFitting(copied);
}

void AnalysisDispatch::PreRun(AnalysisMode) {
  Sequence([this] {
    // The modes are tried in this order and only the first checked one acts; SpectralFunctional
    // brings up the fitting window before the spectrum.
    if (bar_.ModeChecked(AnalysisMode::Visual)) {
      spectraLab_.ShowTimeSeries();
    } else if (bar_.ModeChecked(AnalysisMode::Spectral)) {
      spectraLab_.ShowSpectrum();
    } else if (bar_.ModeChecked(AnalysisMode::Functional)) {
      ShowFittingWindow();
    } else if (bar_.ModeChecked(AnalysisMode::SpectralFunctional)) {
      ShowFittingWindow();
      spectraLab_.ShowSpectrum();
    }
  });
}

void AnalysisDispatch::PostRun(AnalysisMode, const RunSample& sample) {
  // The sample is captured by reference, which holds because Sequence runs the steps before it
  // returns.
  Sequence([this, &sample] {
    if (bar_.ModeChecked(AnalysisMode::Functional)) {
      const std::string datPath = PathText(values_.paths.datPath);
      // The writer has told the user why the file is missing; the fitting program is not given it.
      if (writeXyFile_ && writeXyFile_(sample, datPath)) fitting_.FitDataFile(datPath);
      return;
    }
    // Every mode but Functional, including none checked, sends the sample to SpectraLab, marked
    // spectral only for the two spectral modes.
    const bool spectral =
        bar_.ModeChecked(AnalysisMode::Spectral) || bar_.ModeChecked(AnalysisMode::SpectralFunctional);
    spectraLab_.SendSampleToSpectraLab(spectral, sample.sampleSize);
  });
}

void AnalysisDispatch::FollowUp(AnalysisMode) {
  if (!bar_.ModeChecked(AnalysisMode::SpectralFunctional)) return;
  Sequence([this] {
    // Runs inside the outer sequence, so CopyPlotToFitting is called directly; going through
    // SpecFun's Sequence would be refused by the guard.
    if (guard_.Wait(followUpPauseMs)) CopyPlotToFitting();
  });
}

// Not guarded, so the conversation is closed even while a sequence is in progress or the program
// is closing.
void AnalysisDispatch::EndRun() { spectraLab_.CloseConversation(); }

void AnalysisDispatch::Visual_SpeedButton1Click() {
  Sequence([this] { spectraLab_.ShowTimeSeries(); });
}

void AnalysisDispatch::Spectral_SpeedButton2Click() {
  Sequence([this] {
    // A second click while the spectrum view is current reruns the analysis instead of showing it
    // again.
    if (values_.currentView == CurrentView::vwSpectrum) {
      spectraLab_.RerunSpectralAnalysis();
    } else {
      spectraLab_.ShowSpectrum();
    }
  });
}

void AnalysisDispatch::Function_SpeedButton3Click() {
  Sequence([this] { ShowFittingWindow(); });
}

void AnalysisDispatch::SpecFun_SpeedButton4Click() {
  Sequence([this] { CopyPlotToFitting(); });
}

// The bar's click action checks the item, unchecks its partner and sets FittingChoice.
void AnalysisDispatch::TableCurveClick() { bar_.ClickMenuItem(MenuItem::TableCurve); }
void AnalysisDispatch::PeakFitClick() { bar_.ClickMenuItem(MenuItem::PeakFit); }

// Not guarded: unchecking it is how the user ends the fitting waits.
void AnalysisDispatch::FittingClick() { bar_.ClickMenuItem(MenuItem::Fitting); }

void AnalysisDispatch::FindSpectraLabClick() {
  LocateProgram(ProgramSearch::SpectraLab, world_, values_.spectraLabPath);
}

void AnalysisDispatch::FindTableCurveClick() {
  LocateProgram(ProgramSearch::TableCurve, world_, values_.tableCurvePath);
}

}  // namespace sondral
