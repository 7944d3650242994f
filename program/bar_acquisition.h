#pragma once
// The acquisition as the program holds it: the port layer chosen once at start-up, the sound input, the system's
// clock (guarded against the simulated device), Delay, memory, Sondral.wav, START's busy look on the bar, the
// polling of a recording, the live reading.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "acquisition/analysis_hand_off.h"
#include "acquisition/disk_sample_files.h"
#include "acquisition/run.h"
#include "acquisition/sound_level.h"
#include "acquisition/sound_stream.h"
#include "platform/win/port_access_choice.h"
#include "platform/win/win32_clock.h"
#include "platform/win/win32_sound_input.h"
#include "platform/win/win32_system_memory.h"
#include "ui/close_deferral.h"
#include "ui/win/control_bar_form.h"
#include "wingui/timer.h"
#include "wingui/win32_delay.h"

namespace sondral {

class BarAcquisition : public RunDisplay {
 public:
  // Made before the bar's window, so the live input has its port layer from the first tick.
  BarAcquisition(win::Application& application, ControlBarForm& bar, RunValues values, FileSystem& files,
                 MessageBoxes& messages, AnalysisHandOff& analysis);

  void StartRun();
  // A close asked for while a run is in progress waits for the run to end, then comes again. A recording is
  // stopped and its files written instead, so the close goes on; one being prepared does not begin.
  RunAtClose DeferClose();
  // From the recording's start to its end: the view buttons are refused meanwhile.
  bool Recording() const { return run_.Capturing(); }
  // A log-off or shutdown: a recording is stopped and its files written, handed to no program.
  void EndSession() { run_.StopCaptureForExit(); }
  // The clock correction on its own (the About window's portrait), through the chosen port layer and the guard.
  void CorrectClockNow();
  // The live-value field's next text: the converter's or the sound card's level, or a recording's progress.
  std::optional<LiveReading> ReadLiveInput();
  std::vector<std::string> RecordingDevices() { return sound_.DeviceNames(); }

  void ShowBusy() override { bar_.ShowBusy(true); }
  void ShowIdle() override { bar_.ShowBusy(false); }
  void BringBarToFront() override { ::SetForegroundWindow(bar_.Handle()); }
  void RefuseSecondStart() override { ::MessageBeep(MB_OK); }

 private:
  void PollCapture();
  void CloseIfDeferred();
  std::optional<double> ReadConverter();

  ControlBarForm& bar_;
  const PortSet& portSet_;  // the live reading follows the port menu
  win::ChosenPortAccess ports_;
  win::Win32Clock systemClock_;
  DeviceGuardedClock clock_;
  win::Win32Delayer delayer_;
  win::Win32SystemMemory memory_;
  win::Win32SoundInput sound_;
  SoundStream soundStream_{sound_};  // the one owner of the device: the live value's read or a recording
  LiveSoundLevel liveSound_{soundStream_};
  win::Timer captureTimer_;
  DiskSampleFiles sampleFiles_;
  MessageBoxes& messages_;
  AcquisitionRun run_;
  bool closeDeferred_ = false;
};

}  // namespace sondral
