#pragma once
// Keeps the chosen curve-fitting program running, brings it forward, loads an XY data file into it and starts
// its automated fitting by replaying a user's keys and clicks, polling for its dialogs; and turns SpectraLab's
// copied data into that file.
#include <optional>
#include <string>
#include <string_view>

#include "app/analysis_state.h"
#include "handoff/keystrokes.h"
#include "handoff/outside_world.h"
#include "handoff/sequence_guard.h"
#include "settings/control_bar.h"
#include "settings/settings_record.h"

namespace sondral {

// The process-wide values the driver reads or changes.
struct FittingValues {
  const FittingChoice& choice;  // set by the bar's fitting menu
  PathField& tableCurvePath;    // the settings record's: a search the user makes replaces them
  PathField& peakFitPath;
  const PathField& datPath;  // the XY data file handed to the program
  CurrentView& currentView;  // vwFitting once the program is in front
};

class FittingDriver {
 public:
  FittingDriver(OutsideWorld& world, SequenceGuard& guard, const ControlBar& bar, FittingValues values);

  void StartFittingProgram();
  void ShowTableCurve();
  void ShowPeakFit();
  void FitDataFile(const std::string& path);
  // `copiedView` is the plot SpectraLab copied; it chooses the description written above the data.
  void ClipboardToFitting(CurrentView copiedView);

  WindowId TableCurveWnd() const { return tableCurveWnd_; }
  WindowId PeakFitWnd() const { return peakFitWnd_; }

 private:
  WindowId FindFittingWindow(bool peakFit);
  WindowId FittingWindow() const;
  void ShowFitting(WindowId& handle);
  // Searches until found, pausing between searches; noWindow when the polls ran out or the program is closing.
  WindowId PollForWindow(const char* title, int polls);
  WindowId Child(WindowId parent, const char* className, const char* title);
  void CloseReviewWindows();
  [[nodiscard]] bool LoadFile(const std::string& path);
  void StartAutomatedFitting();
  bool FittingChecked() const;
  [[nodiscard]] std::optional<std::string> TakeClipboardData();
  [[nodiscard]] bool WriteDataFile(const std::string& path, std::string_view description, const std::string& data);

  OutsideWorld& world_;
  SequenceGuard& guard_;
  const ControlBar& bar_;
  FittingValues values_;
  Keystrokes keys_;
  WindowId tableCurveWnd_ = noWindow;
  WindowId peakFitWnd_ = noWindow;
};

// The data lines of SpectraLab's copy: the text after its heading line, or nothing when fewer than two
// characters follow the first line feed.
std::optional<std::string> DataAfterHeading(const std::string& clipboardText);

}  // namespace sondral
