#pragma once
// The analysis dispatch on a simulated desktop, with small simulations of SpectraLab and of the fitting program
// that open their windows and dialogs the way the real ones do when keys and clicks reach them.
#include <optional>
#include <string>
#include <vector>

#include "handoff/analysis_dispatch.h"
#include "handoff/outside_programs.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/process_value_parts.h"
#include "tests/fakes/simulated_desktop.h"
#include "ui/bar_model.h"

namespace sondral::testing {

inline constexpr std::uint32_t barProcess = 1;
inline constexpr std::uint32_t spectraLabProcess = 2;
inline constexpr std::uint32_t fittingProcess = 3;

class AnalysisRig {
 public:
  AnalysisRig();

  SimulatedDesktop desktop;
  FakeFileSystem files;
  ProcessValues values;
  BarModel bar{values, desktop};
  OutsideWorld world{desktop, desktop, desktop,         desktop,        desktop, desktop,
                     files,   desktop, desktop.Delay(), desktop.Beep(), nullptr, {}};
  std::vector<std::string> xyWrites;  // paths the run's XY writer was asked for
  bool xyWriterSucceeds = true;
  AnalysisDispatch dispatch{world, AnalysisValuesOf(values), bar, [this](const RunSample&, const std::string& path) {
                              xyWrites.push_back(path);
                              return xyWriterSucceeds;
                            }};

  // SpectraLab: started by any program start; shows "About SpectraLab" until its button is pressed; opens a
  // plot window on Alt+V then T or S.
  void SpectraLabStartsOnLaunch();
  WindowId RunSpectraLab();
  WindowId OpenPlot(const char* className, const char* title);
  WindowId spectraLab = noWindow;
  WindowId mdiClient = noWindow;

  // The fitting program under a title: Ctrl+I opens the file dialog, its open button the description dialog,
  // Ctrl+U the automated-fitting dialog with a visible "&Graph Start".
  WindowId RunFittingProgram(const char* title);
  const char* openCaption = openButtonCaption;
  bool fileDialogOpens = true;
  bool automatedFittingOpens = true;
  bool graphStartVisible = true;

  // SpectraLab with both plots open, TableCurve 2D running.
  void RunEverything();
  // Only this mode's radio button checked; none for nothing.
  void CheckOnlyMode(std::optional<AnalysisMode> mode);

  void ClearLog() { desktop.log.clear(); }

 private:
  void OnKeyUp(std::uint8_t key);
  void OnPress(WindowId button);
  bool viewMenuOpen_ = false;
  WindowId openButton_ = noWindow;
  WindowId descriptionButton_ = noWindow;
  WindowId aboutButton_ = noWindow;
};

}  // namespace sondral::testing
