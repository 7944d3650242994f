/*
 * Builds the simulated desktop that the analysis dispatch runs against, and plays SpectraLab and
 * the fitting program on it. The constructor fills in the run's paths, puts empty files at the
 * programs' default paths, checks the fitting menu item and points the desktop's key-up and press
 * hooks at this rig. Keys that reach a foreground window of either process then add plot windows
 * or dialogs, and presses on remembered buttons remove the dialog that holds them, sometimes
 * opening the next one. Tests can build the scene directly with RunSpectraLab, OpenPlot and
 * RunFittingProgram, or call SpectraLabStartsOnLaunch to let a program start build it.
 */
#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {

AnalysisRig::AnalysisRig() {
  (void)SetPathField(values.paths.wavPath, "C:\\TEMP\\Sondral.wav");
  (void)SetPathField(values.paths.datPath, "C:\\TEMP\\Sondral.dat");
  (void)SetPathField(values.paths.fileOpenCommand, "[File Open C:\\TEMP\\Sondral.wav]");
  // Empty entries at the three default program paths make Exists answer true for them.
  files.Put(spectraLabDefaultPath, {});
  files.Put(tableCurveDefaultPath, {});
  files.Put(peakFitDefaultPath, {});
  bar.SetMenuChecked(MenuItem::Fitting, true);
  // Both hooks capture this, so they act on this rig's own state and remembered buttons.
  desktop.onKeyUp = [this](std::uint8_t key) { OnKeyUp(key); };
  desktop.onPress = [this](WindowId button) { OnPress(button); };
}

void AnalysisRig::SpectraLabStartsOnLaunch() {
  // Only a start of the configured SpectraLab path builds anything: the About dialog and its OK
  // button come first, with the button kept in aboutButton_ so OnPress can close it, and then the
  // main window.
  desktop.onStart = [this](const std::string& path) {
    if (path != PathText(values.settings.spectraLabPath)) return;
    const WindowId about = desktop.Add(noWindow, "#32770", spectraLabAboutTitle, true, spectraLabProcess);
    aboutButton_ = desktop.Add(about, buttonClass, "OK", true, spectraLabProcess);
    RunSpectraLab();
  };
}

WindowId AnalysisRig::RunSpectraLab() {
  // Each call replaces spectraLab and mdiClient, and OpenPlot adds to whatever mdiClient holds at
  // that moment, so plots need RunSpectraLab first.
  spectraLab = desktop.Add(noWindow, spectraLabWindowClass, "SpectraLab", true, spectraLabProcess);
  mdiClient = desktop.Add(spectraLab, mdiClientClass, "", true, spectraLabProcess);
  return spectraLab;
}

WindowId AnalysisRig::OpenPlot(const char* className, const char* title) {
  return desktop.Add(mdiClient, className, title, true, spectraLabProcess);
}

void AnalysisRig::RunEverything() {
  RunSpectraLab();
  OpenPlot(timeSeriesPlotClass, timeSeriesPlotTitle);
  OpenPlot(spectrumPlotClass, spectrumPlotTitle);
  RunFittingProgram("TableCurve 2D v5");
}

void AnalysisRig::CheckOnlyMode(std::optional<AnalysisMode> mode) {
  // Every mode is unchecked first, so an empty optional leaves all four unchecked.
  for (AnalysisMode m :
       {AnalysisMode::Visual, AnalysisMode::Spectral, AnalysisMode::Functional, AnalysisMode::SpectralFunctional}) {
    bar.SetModeChecked(m, false);
  }
  if (mode) bar.SetModeChecked(*mode, true);
}

WindowId AnalysisRig::RunFittingProgram(const char* title) {
  return desktop.Add(noWindow, "FittingMain", title, true, fittingProcess);
}

void AnalysisRig::OnKeyUp(std::uint8_t key) {
  // A key does nothing when no window is in the foreground.
  if (desktop.foreground == noWindow) return;
  const SimulatedWindow* front = desktop.Find(desktop.foreground);
  if (front->process == spectraLabProcess) {
    // V arms the View menu, and an Alt key-up leaves it armed. The next other key opens a plot if
    // it is T or S and always disarms the menu. So V, Alt, T opens the time-series plot, while V,
    // X, T opens nothing.
    if (key == 'V') {
      viewMenuOpen_ = true;
      return;
    }
    if (key == vkMenu) return;
    if (viewMenuOpen_ && key == 'T') OpenPlot(timeSeriesPlotClass, timeSeriesPlotTitle);
    if (viewMenuOpen_ && key == 'S') OpenPlot(spectrumPlotClass, spectrumPlotTitle);
    viewMenuOpen_ = false;
  } else if (front->process == fittingProcess) {
    if (key == 'I' && fileDialogOpens) {
      const WindowId dialog = desktop.Add(noWindow, "#32770", readXyDataTitle, true, fittingProcess);
      desktop.Add(dialog, editClass, "", true, fittingProcess);
      openButton_ = desktop.Add(dialog, buttonClass, openCaption, true, fittingProcess);
    }
    if (key == 'U' && automatedFittingOpens) {
      const WindowId dialog = desktop.Add(noWindow, "#32770", automatedFittingTitle, true, fittingProcess);
      desktop.Add(dialog, buttonClass, graphStartCaption, graphStartVisible, fittingProcess);
    }
  }
}

void AnalysisRig::OnPress(WindowId button) {
  // Each remembered button closes its dialog by removing the button's parent. The open button also
  // opens the data-description dialog and keeps its OK button for the next press, and presses on
  // any other button do nothing.
  if (button == aboutButton_) {
    desktop.Remove(desktop.Find(button)->parent);
  } else if (button == openButton_) {
    desktop.Remove(desktop.Find(button)->parent);
    const WindowId dialog = desktop.Add(noWindow, "#32770", dataDescriptionTitle, true, fittingProcess);
    descriptionButton_ = desktop.Add(dialog, buttonClass, "OK", true, fittingProcess);
  } else if (button == descriptionButton_) {
    desktop.Remove(desktop.Find(button)->parent);
  }
}

}  // namespace sondral::testing
