#include "handoff/spectralab_driver.h"

#include <algorithm>
#include <cstdio>

#include "handoff/outside_programs.h"
#include "handoff/program_search.h"

namespace sondral {

struct SpectraLabDriver::PlotView {
  const char* className;
  const char* title;
  char menuKey;
  WindowId SpectraLabDriver::*handle;
  CurrentView view;
};

SpectraLabDriver::SpectraLabDriver(OutsideWorld& world, SequenceGuard& guard, SpectraLabValues values)
    : world_(world), guard_(guard), values_(values), keys_(world.input, guard) {}

void SpectraLabDriver::StartSpectraLab() {
  spectraLabWnd_ = world_.windows.FindTopLevel(spectraLabWindowClass, nullptr);
  if (spectraLabWnd_ != noWindow) return;
  if (!world_.files.Exists(PathText(values_.spectraLabPath))) {
    LocateProgram(ProgramSearch::SpectraLab, world_, values_.spectraLabPath);
  }
  if (guard_.Closing()) return;  // closed while the dialog was up: nothing is started for a program that ends
  if (!world_.launcher.Start(PathText(values_.spectraLabPath), [this](std::uint32_t ms) { return guard_.Wait(ms); })) {
    ReportMissingProgram(world_, spectraLabNotFound);
  }
  if (guard_.Closing()) return;  // the user asked to close while it came up: nothing more is pressed
  const WindowId about = world_.windows.FindTopLevel(nullptr, spectraLabAboutTitle);
  if (about != noWindow) {
    const WindowId button = world_.windows.FindChild(about, buttonClass, nullptr);
    if (button != noWindow) world_.windows.PressButton(button);
  }
  spectraLabWnd_ = world_.windows.FindTopLevel(spectraLabWindowClass, nullptr);
}

void SpectraLabDriver::ShowTimeSeries() {
  ShowPlot({timeSeriesPlotClass, timeSeriesPlotTitle, 'T', &SpectraLabDriver::timeSeriesWnd_, CurrentView::TimeSeries});
}

void SpectraLabDriver::ShowSpectrum() {
  ShowPlot({spectrumPlotClass, spectrumPlotTitle, 'S', &SpectraLabDriver::spectrumWnd_, CurrentView::Spectrum});
}

void SpectraLabDriver::ShowPlot(const PlotView& plot) {
  StartSpectraLab();
  if (spectraLabWnd_ == noWindow || guard_.Closing() || !world_.windows.SetForeground(spectraLabWnd_)) return;
  (void)world_.windows.ShowMaximized(spectraLabWnd_);  // its answer says nothing here
  const WindowId mdiClient = world_.windows.FindChild(spectraLabWnd_, mdiClientClass, nullptr);
  WindowId& handle = this->*plot.handle;
  handle = mdiClient == noWindow ? noWindow : world_.windows.FindChild(mdiClient, plot.className, plot.title);
  if (handle == noWindow) {
    // SpectraLab opens the plot from its View menu; the next request finds it.
    keys_.Chord(vkMenu, 'V');
    keys_.TapLetter(plot.menuKey);
  }
  if (handle != noWindow && world_.windows.ShowMaximized(handle) && world_.windows.SetForeground(handle)) {
    values_.currentView = plot.view;
  }
}

bool SpectraLabDriver::PointerOver(ScreenPoint point, WindowId target) {
  if (target == noWindow || !world_.input.SetCursorPos(point.x, point.y)) return false;
  const std::uint32_t owner = world_.windows.ProcessOf(target);
  return owner != 0 && world_.windows.ProcessOf(world_.windows.TopLevelAt(point.x, point.y)) == owner;
}

bool SpectraLabDriver::CopyViewData(CurrentView& copiedView) {
  const CurrentView view = values_.currentView;
  if (view == CurrentView::TimeSeries && timeSeriesWnd_ != noWindow && world_.windows.SetForeground(timeSeriesWnd_) &&
      PointerOver(plotCopyPoint, timeSeriesWnd_)) {
    CopyTimeSeries();
  } else if (view == CurrentView::Spectrum && spectrumWnd_ != noWindow && world_.windows.SetForeground(spectrumWnd_) &&
             PointerOver(plotCopyPoint, spectrumWnd_)) {
    CopySpectrum();
  } else {
    return false;
  }
  if (guard_.Closing()) return false;
  copiedView = view;
  return true;
}

void SpectraLabDriver::CopyTimeSeries() {
  keys_.Chord(vkMenu, 'E');
  keys_.TapLetter('A');
  keys_.RightClick();
  if (!guard_.Wait(copyMenuPauseMs)) return;
  for (int i = 0; i < 3; ++i) keys_.Tap(vkDown);
  keys_.Tap(vkReturn);
  // The pause let other handlers run: click only if SpectraLab is still the window under the pointer.
  if (PointerOver(plotCopyPoint, timeSeriesWnd_)) keys_.LeftClick();
}

void SpectraLabDriver::CopySpectrum() {
  keys_.RightClick();
  if (!guard_.Wait(copyMenuPauseMs)) return;
  keys_.TapLetter('C');
}

bool SpectraLabDriver::OpenConversation() {
  CloseConversation();  // setting service and topic closes any conversation still open
  return world_.dde.Connect(ddeService, ddeTopic);
}

bool SpectraLabDriver::Execute(const char* command) { return world_.dde.ExecuteAsync(command); }

std::string FftSizeCommand(std::int32_t sampleSize) {
  char command[64];
  std::snprintf(command, sizeof command, fftSizeCommandFormat, std::min(sampleSize, fftLengthLimit));
  return command;
}

bool SpectraLabDriver::AwaitAnswers() {
  std::uint32_t quietMs = 0;
  for (std::size_t left = world_.dde.Outstanding(); left > 0;) {
    if (quietMs >= ddeAnswerTimeoutMs) {
      world_.messages.Show(spectraLabDidNotAnswer);
      return false;
    }
    if (!guard_.Wait(ddeAnswerPollMs)) return false;
    const std::size_t now = world_.dde.Outstanding();
    quietMs = now < left ? 0 : quietMs + ddeAnswerPollMs;
    left = now;
  }
  return true;
}

void SpectraLabDriver::SendSampleToSpectraLab(bool spectral, std::int32_t sampleSize) {
  if (!OpenConversation()) return;
  if (!Execute(modePostProcessingCommand) || !Execute(triggerOffCommand) ||
      !Execute(PathText(values_.fileOpenCommand))) {
    return;
  }
  // The click belongs after SpectraLab has taken the file, and the analysis must be under way before the run's
  // follow-up copies its result or the run ends: each command is awaited, however slowly it is answered.
  if (!AwaitAnswers() || !spectral) return;
  if (PointerOver(fftClickPoint, spectraLabWnd_)) keys_.LeftClick();
  if (!Execute(FftSizeCommand(sampleSize).c_str()) || !Execute(runCommand)) return;
  (void)AwaitAnswers();  // the conversation stays open until the run ends
}

void SpectraLabDriver::RerunSpectralAnalysis() {
  if (!OpenConversation()) return;
  for (const char* command : {modePostProcessingCommand, triggerOffCommand, rewindCommand, runCommand}) {
    if (!Execute(command)) break;
  }
  (void)AwaitAnswers();
  CloseConversation();
}

void SpectraLabDriver::CloseConversation() {
  // Every command was awaited where it was sent; any left over was reported there (or the program is closing).
  if (world_.dde.Connected()) world_.dde.Disconnect();
}

}  // namespace sondral
