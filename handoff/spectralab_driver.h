#pragma once
// Keeps SpectraLab running, brings its plot windows forward, makes it copy its front plot to the clipboard and
// sends it the DDE commands that open a new sample and analyse it. It checks nothing beyond finding windows.
#include <cstdint>

#include "app/analysis_state.h"
#include "handoff/keystrokes.h"
#include "handoff/outside_programs.h"
#include "handoff/outside_world.h"
#include "handoff/sequence_guard.h"
#include "settings/settings_record.h"

namespace sondral {

// The process-wide values the driver reads or changes.
struct SpectraLabValues {
  PathField& spectraLabPath;         // the settings record's: a search the user makes replaces it
  const PathField& fileOpenCommand;  // the DDE command that opens Sondral.wav
  CurrentView& currentView;          // the plot brought forward last
};

class SpectraLabDriver {
 public:
  SpectraLabDriver(OutsideWorld& world, SequenceGuard& guard, SpectraLabValues values);

  void StartSpectraLab();
  void ShowTimeSeries();
  void ShowSpectrum();
  // True when a copy sequence was sent; `copiedView` then names the plot that was copied.
  [[nodiscard]] bool CopyViewData(CurrentView& copiedView);
  void SendSampleToSpectraLab(bool spectral, std::int32_t sampleSize);
  void RerunSpectralAnalysis();
  // Nothing when no conversation is open.
  void CloseConversation();

  WindowId SpectraLabWnd() const { return spectraLabWnd_; }
  WindowId TimeSeriesWnd() const { return timeSeriesWnd_; }
  WindowId SpectrumWnd() const { return spectrumWnd_; }

 private:
  struct PlotView;
  void ShowPlot(const PlotView& plot);
  [[nodiscard]] bool OpenConversation();
  [[nodiscard]] bool Execute(const char* command);
  // Waits until SpectraLab has answered every command sent, however long that takes while it answers one at
  // least every ddeAnswerTimeoutMs. False when it went quiet (said in a message) or the program began closing.
  [[nodiscard]] bool AwaitAnswers();
  // A click at the point only when SpectraLab's own window lies under it.
  [[nodiscard]] bool PointerOver(ScreenPoint point, WindowId target);
  void CopyTimeSeries();
  void CopySpectrum();

  OutsideWorld& world_;
  SequenceGuard& guard_;
  SpectraLabValues values_;
  Keystrokes keys_;
  WindowId spectraLabWnd_ = noWindow;
  WindowId timeSeriesWnd_ = noWindow;
  WindowId spectrumWnd_ = noWindow;
};

// "[FFT SIze n]" with the sample size, at most the FFT length limit, not rounded.
std::string FftSizeCommand(std::int32_t sampleSize);

}  // namespace sondral
