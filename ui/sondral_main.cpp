// The entry point: one instance, the application object, the control bar, the message loop.
#include <windows.h>

#include <exception>

#include "platform/win/application.h"
#include "platform/win/win32_file_system.h"
#include "platform/win/win32_message_boxes.h"
#include "shell/constants.h"
#include "shell/process_values.h"
#include "ui/analysis_programs.h"
#include "ui/control_bar_form.h"
#include "ui/farewell_form.h"
#include "ui/history_form.h"
#include "ui/win32_instance_system.h"

namespace {

void RunSondral(sondral::win::Application& application) {
  using namespace sondral;
  ProcessValues values;
  Win32FileSystem files;
  Win32MessageBoxes messages(applicationTitle);
  // Waits while the bar keeps working; to be replaced by the acquisition's shared Delay once it is merged.
  auto delay = [&application](std::uint32_t ms) {
    const DWORD start = ::GetTickCount();
    do {
      application.ProcessMessages();
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    } while (::GetTickCount() - start <= ms);
  };
  AnalysisPrograms analysis(values, files, messages, delay);
  BarActions actions;
  actions.history = [&application] { HistoryForm(application).ShowModal(); };
  actions.farewell = [&application] { FarewellForm(application).ShowModal(); };
  analysis.Wire(actions);
  ControlBarForm bar(application, values, files, messages, std::move(actions));
  if (!bar.CreateBar()) return;
  analysis.Attach(bar.Model(), bar.Handle(), SampleXyFileWriter(files, messages));
  ::ShowWindow(bar.Handle(), SW_SHOW);
  application.Run(bar.Handle());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  sondral::Win32InstanceSystem instance;
  if (sondral::DecideStart(instance) == sondral::StartDecision::HandedOver) return 0;

  sondral::win::Application application;
  try {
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
