// The entry point: one instance, the application object, the control bar, the message loop.
#include <windows.h>

#include <exception>
#include <optional>

#include "app/command_line.h"
#include "app/constants.h"
#include "app/process_values.h"
#include "app/single_instance.h"
#include "platform/win/win32_file_system.h"
#include "platform/win/win32_instance_system.h"
#include "platform/win/win32_message_boxes.h"
#include "platform/win/win32_open_file_dialog.h"
#include "platform/win/win32_save_file_dialog.h"
#include "platform/win/win32_system_memory.h"
#include "program/analysis_programs.h"
#include "program/bar_acquisition.h"
#include "program/quick_look_windows.h"
#include "ui/close_deferral.h"
#include "ui/session_messages.h"
#include "ui/win/about_form.h"
#include "ui/win/control_bar_form.h"
#include "ui/win/farewell_form.h"
#include "ui/win/history_form.h"
#include "ui/win/quick_look_form.h"
#include "wingui/application.h"

namespace {

// The action lambdas capture this function's locals by reference, so they stay valid only while
// this function runs. The objects are declared so that each one outlives whatever refers to it.
void RunSondral(sondral::win::Application& application) {
  using namespace sondral;
  ProcessValues values;
  Win32FileSystem files;
  Win32MessageBoxes boxes(applicationTitle);
  DebugOutputMessages debugOutput;
  SessionMessages messages(boxes, debugOutput);  // no box once the session ends
  win::Win32Delayer delayer(application);        // the drivers' waits keep the bar working
  AnalysisPrograms analysis({.spectraLabPath = values.settings.spectraLabPath,
                             .tableCurvePath = values.settings.tableCurvePath,
                             .peakFitPath = values.settings.peakFitPath,
                             .paths = values.paths,
                             .currentView = values.currentView,
                             .fittingChoice = values.fittingChoice},
                            files, messages, [&delayer](std::uint32_t ms) { delayer.Delay(ms); });
  QuickLookWindows quickLooks(files, messages, application.Handle());
  std::optional<BarAcquisition> acquisition;  // outlives the bar, whose actions reach it
  BarActions actions;
  // acquisition stays empty until the bar object exists, so each action that reaches it checks it
  // first and does nothing, or answers empty, before then.
  actions.start = [&acquisition] {
    if (acquisition) acquisition->StartRun();
  };
  actions.readLiveInput = [&acquisition]() -> std::optional<LiveReading> {
    return acquisition ? acquisition->ReadLiveInput() : std::nullopt;
  };
  // The settings are saved by then; a recording stops and keeps its files, its failures told to nobody.
  actions.sessionEnding = [&acquisition, &messages] {
    // Messages go quiet first, so the failures of the recording stopped next reach no box.
    messages.EndSession();
    if (acquisition) acquisition->EndSession();
  };
  actions.recordingDevices = [&acquisition] {
    return acquisition ? acquisition->RecordingDevices() : std::vector<std::string>{};
  };
  actions.about = [&application, &acquisition, &messages] {
    AboutForm about(application, [&acquisition] {
      if (acquisition) acquisition->CorrectClockNow();
    });
    if (!about.ShowModal()) messages.Show(windowsNotCreated);
  };
  actions.history = [&application, &messages] {
    if (!HistoryForm(application).ShowModal()) messages.Show(windowsNotCreated);
  };
  actions.farewell = [&application, &messages] {
    if (!FarewellForm(application, messages).ShowModal()) messages.Show(windowsNotCreated);
  };
  // Unlike the missing-program view below, this opens the sample without checking that it exists;
  // a failed open shows windowsNotCreated.
  actions.quickLook = [&quickLooks, &values] { quickLooks.Open(PathText(values.paths.wavPath)); };
  actions.viewFiles = [&quickLooks](const std::vector<std::string>& paths) { quickLooks.OpenDropped(paths); };
  // Without the outside program the last run's sample is still worth a look (before any run there is none).
  analysis.OnProgramMissing([&quickLooks, &files, &values] {
    const std::string wav = PathText(values.paths.wavPath);
    if (files.Exists(wav)) quickLooks.Open(wav);
  });
  // Wire sets deferClose among other actions, and it must come before the wrapping below, which
  // captures that value as `sequence`.
  analysis.Wire(actions);
  // Either way the close comes again once nothing is in progress.
  actions.deferClose = [&acquisition, sequence = actions.deferClose] {
    return DeferClose([&acquisition] { return acquisition ? acquisition->DeferClose() : RunAtClose::NoRun; }, sequence);
  };
  // actions is moved into the bar here, so every action must already be set.
  ControlBarForm bar(application, values, files, messages, std::move(actions));
  // The acquisition is made after the bar object but before its window, so the live input has its
  // port layer from the first tick.
  acquisition.emplace(application, bar,
                      RunValues{.sampleSize = values.sampleSize,
                                .averaging = values.averaging,
                                .waveHeader = values.waveHeader,
                                .ports = values.ports,
                                .paths = values.paths},
                      files, messages, analysis);
  if (!bar.CreateBar()) {
    messages.Show(windowsNotCreated);
    return;
  }
  // Attach must follow CreateBar, because it needs the bar's window handle as the dialog owner and
  // as the target of the repeated WM_CLOSE.
  analysis.Attach(bar.Model(), bar.Handle(), SampleXyFileWriter(files, messages));
  // Dispatch() is non-null here because Attach has just run.
  analysis.Dispatch()->recording = [&acquisition] { return acquisition && acquisition->Recording(); };
  ::ShowWindow(bar.Handle(), SW_SHOW);
  application.Run(bar.Handle());
}

// Quick Look alone, as a process of its own; 0 when the file was shown.
int RunQuickLookOnly(sondral::win::Application& application, const std::string& path) {
  using namespace sondral;
  Win32FileSystem files;
  Win32MessageBoxes messages(applicationTitle);
  // An empty view path exits with 2, which keeps it apart from 1, a window that could not be
  // shown.
  if (path.empty()) {
    messages.Show(viewNeedsFile);
    return 2;
  }
  win::Win32SystemMemory memory;
  Win32OpenFileDialog openDialog;
  Win32SaveFileDialog saveDialog;
  QuickLookForm form({files, messages, memory, openDialog, saveDialog}, application.Handle());
  if (!form.Open(path)) {
    messages.Show(windowsNotCreated);
    return 1;
  }
  openDialog.SetOwner(form.Handle());
  saveDialog.SetOwner(form.Handle());
  application.Run(form.Handle());
  return form.Shown() ? 0 : 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const sondral::CommandLine line = sondral::ParseCommandLine(commandLine ? commandLine : "");
  // The view switch runs before the single-instance check, so a Quick Look process is never handed
  // over to a running instance.
  if (line.view) {
    sondral::win::Application application;
    try {
      if (!application.Initialize()) return 1;
      application.SetTitle(sondral::applicationTitle);
      return RunQuickLookOnly(application, line.viewPath);
    } catch (const std::exception& error) {
      application.ShowException(error);
      return 1;
    }
  }
  sondral::Win32InstanceSystem instance(sondral::instanceSemaphoreName);
  // A start that was handed over to the running instance exits with 0.
  if (sondral::DecideStart(instance) == sondral::StartDecision::HandedOver) return 0;

  sondral::win::Application application;
  try {
    // Unlike the Quick Look path, this path returns 0 even when initialization fails or an
    // exception is shown.
    if (!application.Initialize()) return 0;
    // No taskbar button: the application's hidden window is a tool window, and it owns every form.
    ::SetWindowLongA(application.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    application.SetTitle(sondral::applicationTitle);
    RunSondral(application);
  } catch (const std::exception& error) {
    application.ShowException(error);
  }
  return 0;
}
