#pragma once
// The analysis drivers with their Win32 seams, wired to the control bar's view buttons and search items, and
// ready for the acquisition run as its AnalysisHandOff.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "handoff/analysis_dispatch.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/win/win32_clipboard.h"
#include "platform/win/win32_dde_client.h"
#include "platform/win/win32_input_synth.h"
#include "platform/win/win32_open_file_dialog.h"
#include "platform/win/win32_program_launcher.h"
#include "platform/win/win32_window_finder.h"
#include "ui/bar_actions.h"

namespace sondral {

// Also the run's AnalysisHandOff: it passes each step to the dispatch once the dispatch exists.
class AnalysisPrograms : public AnalysisHandOff {
 public:
  // `delay` is the program's Delay: it waits while processing window messages.
  AnalysisPrograms(AnalysisValues values, FileSystem& files, MessageBoxes& messages,
                   const std::function<void(std::uint32_t ms)>& delay);

  // Sets the bar's view-button and search actions; they act once Attach has run.
  void Wire(BarActions& actions);
  // Makes the dispatch over the bar once it exists; the bar owns the open-file dialog.
  void Attach(ControlBar& bar, HWND owner, XyFileWriter writeXyFile);
  // Called after the "Not Found" of an outside program that could not be started; during a run, once the run has
  // ended, so that it is that run's sample that is shown.
  void OnProgramMissing(std::function<void()> showSample);
  // Nothing before Attach.
  AnalysisDispatch* Dispatch() { return dispatch_.get(); }

  bool SequenceInProgress() const override;
  void PreRun(RunMode mode) override;
  void PostRun(RunMode mode, const RunSample& sample) override;
  void KeepFiles(RunMode mode, const RunSample& sample) override;
  void FollowUp(RunMode mode) override;
  void EndRun() override;

 private:
  void ViewButton(AnalysisMode mode);

  AnalysisValues values_;
  Win32WindowFinder windows_;
  Win32InputSynth input_;
  Win32DdeClient dde_;
  Win32Clipboard clipboard_;
  Win32ProgramLauncher launcher_;
  Win32OpenFileDialog openDialog_;
  OutsideWorld world_;
  std::unique_ptr<AnalysisDispatch> dispatch_;
  std::function<void()> showSample_;
  bool inRun_ = false;
  bool sampleWanted_ = false;  // a program was missing during the run
};

}  // namespace sondral
