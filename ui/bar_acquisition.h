#pragma once
// The acquisition run as the control bar holds it: the port layer chosen at start-up, the system's clock (guarded
// against the simulated device), Delay, memory, Sondral.wav, and START's busy display on the bar.
#include <windows.h>

#include "acquisition/analysis_hand_off.h"
#include "acquisition/disk_sample_files.h"
#include "acquisition/run.h"
#include "platform/win/port_access_choice.h"
#include "platform/win/win32_clock.h"
#include "platform/win/win32_delay.h"
#include "platform/win/win32_system_memory.h"

namespace sondral {

class BarAcquisition : public RunDisplay {
 public:
  BarAcquisition(win::Application& application, HWND bar, ProcessValues& values, const ControlBar& controls,
                 FileSystem& files, MessageBoxes& messages);

  void START_SpeedButton5Click() { run_.START_SpeedButton5Click(); }
  bool Busy() const { return busy_; }
  // START's caption as the run shows it ("START" or "Record") and its colour.
  const char* StartCaption() const { return busy_ ? "Record" : "START"; }
  COLORREF StartColor() const { return busy_ ? RGB(255, 0, 0) : RGB(0, 255, 0); }
  PortAccess& Ports() { return *ports_.access; }

  void ShowBusy() override;
  void ShowIdle() override;
  void BringBarToFront() override;
  void RefuseSecondStart() override;

 private:
  void Repaint();

  HWND bar_;
  win::ChosenPortAccess ports_;
  win::Win32Clock systemClock_;
  DeviceGuardedClock clock_;
  win::Win32Delayer delayer_;
  win::Win32SystemMemory memory_;
  DiskSampleFiles sampleFiles_;
  NoAnalysisHandOff analysis_;
  AcquisitionRun run_;
  bool busy_ = false;
};

}  // namespace sondral
