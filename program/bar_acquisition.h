#pragma once
// The acquisition as the program holds it: the port layer chosen once at start-up, the system's clock (guarded
// against the simulated device), Delay, memory, Sondral.wav, START's busy look on the bar, the live reading.
#include <windows.h>

#include <optional>

#include "acquisition/analysis_hand_off.h"
#include "acquisition/disk_sample_files.h"
#include "acquisition/run.h"
#include "platform/win/port_access_choice.h"
#include "platform/win/win32_clock.h"
#include "platform/win/win32_system_memory.h"
#include "ui/win/control_bar_form.h"
#include "wingui/win32_delay.h"

namespace sondral {

class BarAcquisition : public RunDisplay {
 public:
  // Made before the bar's window, so the live input has its port layer from the first tick.
  BarAcquisition(win::Application& application, ControlBarForm& bar, RunValues values, FileSystem& files,
                 MessageBoxes& messages, AnalysisHandOff& analysis);

  void StartRun();
  // A close asked for while a run is in progress waits for the run to end, then comes again: true when deferred.
  bool DeferClose();
  // The clock correction on its own (the About window's portrait), through the chosen port layer and the guard.
  void CorrectClockNow();
  // The sum of the live readings, or nothing when no converter answers.
  std::optional<double> ReadLiveInput();

  void ShowBusy() override { bar_.ShowBusy(true); }
  void ShowIdle() override { bar_.ShowBusy(false); }
  void BringBarToFront() override { ::SetForegroundWindow(bar_.Handle()); }
  void RefuseSecondStart() override { ::MessageBeep(MB_OK); }

 private:
  ControlBarForm& bar_;
  const PortSet& portSet_;  // the live reading follows the port menu
  win::ChosenPortAccess ports_;
  win::Win32Clock systemClock_;
  DeviceGuardedClock clock_;
  win::Win32Delayer delayer_;
  win::Win32SystemMemory memory_;
  DiskSampleFiles sampleFiles_;
  MessageBoxes& messages_;
  AcquisitionRun run_;
  bool closeDeferred_ = false;
};

}  // namespace sondral
