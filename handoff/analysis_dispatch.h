#pragma once
// The analysis controls of the bar wired to the drivers: the four view buttons, the fitting menu items, and the
// steps at which an acquisition run hands its sample to the outside programs.
#include <functional>
#include <string>

#include "acquisition/analysis_hand_off.h"
#include "app/analysis_state.h"
#include "handoff/fitting_driver.h"
#include "handoff/outside_world.h"
#include "handoff/sequence_guard.h"
#include "handoff/spectralab_driver.h"
#include "settings/control_bar.h"
#include "settings/paths.h"

namespace sondral {

// Writes the run's sample as the XY data file at the path; false (already reported) when it could not.
using XyFileWriter = std::function<bool(const RunSample& sample, const std::string& datPath)>;

// The run's writer of Sondral.dat (a time series), over these files and messages.
XyFileWriter SampleXyFileWriter(FileSystem& files, MessageBoxes& messages);

// The process-wide values the analysis side reads or changes.
struct AnalysisValues {
  PathField& spectraLabPath;  // the settings record's program paths: the user's searches replace them
  PathField& tableCurvePath;
  PathField& peakFitPath;
  const Paths& paths;                  // Sondral.dat and the DDE command that opens Sondral.wav
  CurrentView& currentView;            // the analysis window brought forward last
  const FittingChoice& fittingChoice;  // set by the bar's fitting menu
};

class AnalysisDispatch : public AnalysisHandOff {
 public:
  AnalysisDispatch(OutsideWorld& world, AnalysisValues values, ControlBar& bar, XyFileWriter writeXyFile);

  // The run's steps, for the mode the run took when it started: with no mode (all four unchecked, possible
  // through the settings record) no window comes forward and the Visual commands are sent.
  bool SequenceInProgress() const override { return guard_.Busy(); }
  void PreRun(RunMode mode) override;
  void PostRun(RunMode mode, const RunSample& sample) override;
  void KeepFiles(RunMode mode, const RunSample& sample) override;
  void FollowUp(RunMode mode) override;
  void EndRun() override;

  void ShowTimeSeries();        // Visual_SpeedButton1Click
  void ShowSpectrum();          // Spectral_SpeedButton2Click
  void ShowFunction();          // Function_SpeedButton3Click
  void ShowSelectedAnalysis();  // SpecFun_SpeedButton4Click
  void TableCurveClick();
  void PeakFitClick();
  void FittingClick();
  void FindSpectraLabClick();
  void FindTableCurveClick();

  // Ends every wait of a sequence in progress; true when one is still unwinding (the close then resumes from
  // the guard's onIdle).
  [[nodiscard]] bool BeginClose() { return guard_.BeginClose(); }
  SequenceGuard& Guard() { return guard_; }
  // True while a recording runs. Its end hands the sample over in a sequence of its own, which a view button's
  // sequence still in its waits would refuse: the view buttons are refused with a beep meanwhile.
  std::function<bool()> recording;
  SpectraLabDriver& SpectraLab() { return spectraLab_; }
  FittingDriver& Fitting() { return fitting_; }

 private:
  // Runs one sequence, or beeps when another is in its waits and the wait does not let this kind in.
  void Sequence(const std::function<void()>& steps, SequenceKind kind = SequenceKind::Input);
  // A view button's sequence: refused with a beep during a recording as well.
  void ViewSequence(const std::function<void()>& steps, SequenceKind kind = SequenceKind::Input);
  void ShowFittingWindow();
  void CopyPlotToFitting();

  OutsideWorld& world_;
  AnalysisValues values_;
  ControlBar& bar_;
  XyFileWriter writeXyFile_;
  SequenceGuard guard_;
  SpectraLabDriver spectraLab_;
  FittingDriver fitting_;
};

}  // namespace sondral
