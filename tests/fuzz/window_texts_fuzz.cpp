// Other programs' windows with any classes, titles, parents and owners, appearing and vanishing while the
// drivers wait, a clipboard busy or holding any text, any pick in the open-file dialog, and a close at any wait:
// every sequence ends within its polls, shows only our own messages, leaves no key or mouse button down, sends no
// key or click after the close, and lets the next sequence run.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "handoff/outside_programs.h"
#include "samplefiles/sample_messages.h"
#include "tests/fakes/analysis_rig.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace sondral {
namespace {

using testing::AnalysisRig;

// Texts the drivers look for, so the fuzzer meets them often; any other text comes from the input.
const char* const knownTexts[] = {
    spectraLabWindowClass,
    spectraLabAboutTitle,
    mdiClientClass,
    timeSeriesPlotClass,
    timeSeriesPlotTitle,
    spectrumPlotClass,
    spectrumPlotTitle,
    tableCurveTitles[0],
    tableCurveTitles[3],
    peakFitTitle,
    reviewCurveFitTitle,
    viewXyDataTitle,
    sectionDataTitle,
    dataSmoothingTitle,
    owlWindowClass,
    readXyDataTitle,
    dataDescriptionTitle,
    automatedFittingTitle,
    editClass,
    buttonClass,
    openButtonCaption,
    openButtonCaptionRussian,
    graphStartCaption,
    "#32770",
    "OK",
    "",
};

const std::set<std::string> ourMessages = {
    spectraLabNotFound, tableCurveNotFound, peakFitNotFound,   installUserFunctions,
    selectSomeData,     selectViewFirst,    chosenPathTooLong, errorWritingSampleFile,
};

std::string WindowText(fuzz::FuzzInput& input) {
  const std::uint8_t pick = input.Byte();
  if (pick < 200) return knownTexts[pick % std::size(knownTexts)];
  return input.Text();
}

class Desktop {
 public:
  Desktop(AnalysisRig& rig, fuzz::FuzzInput& input) : rig_(rig), input_(input) {}

  void AddWindow() {
    const std::vector<WindowId> existing = ids_;
    WindowId parent = noWindow;
    const std::uint8_t shape = input_.Byte();
    if ((shape & 3) == 0 && !existing.empty()) parent = existing[input_.Below(existing.size())];
    const std::string className = WindowText(input_);
    const std::string title = WindowText(input_);
    ids_.push_back(rig_.desktop.Add(parent, className, title, (shape & 4) == 0, 1 + (shape >> 3) % 4));
  }
  void RemoveWindow() {
    if (ids_.empty()) return;
    const std::size_t at = input_.Below(ids_.size());
    if (rig_.desktop.Find(ids_[at])) rig_.desktop.Remove(ids_[at]);
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(at));
  }

 private:
  AnalysisRig& rig_;
  fuzz::FuzzInput& input_;
  std::vector<WindowId> ids_;
};

void RunAction(AnalysisRig& rig, std::uint8_t action) {
  AnalysisDispatch& d = rig.dispatch;
  const AnalysisMode mode = static_cast<AnalysisMode>((action >> 4) % 4);
  switch (action % 14) {
    case 0:
      d.ShowTimeSeries();
      break;
    case 1:
      d.ShowSpectrum();
      break;
    case 2:
      d.ShowFunction();
      break;
    case 3:
      d.ShowSelectedAnalysis();
      break;
    case 4:
      d.TableCurveClick();
      break;
    case 5:
      d.PeakFitClick();
      break;
    case 6:
      d.FittingClick();
      break;
    case 7:
      d.FindSpectraLabClick();
      break;
    case 8:
      d.FindTableCurveClick();
      break;
    case 9:
      d.PreRun(mode);
      break;
    case 10:
      d.PostRun(mode, RunSample{});
      break;
    case 11:
      d.FollowUp(mode);
      break;
    case 12:
      d.EndRun();
      break;
    default:
      rig.bar.SetModeChecked(mode, !rig.bar.ModeChecked(mode));
      break;
  }
}

// Keys and buttons pressed are released again, in order, and nothing is sent after the close began.
void CheckLog(const std::vector<std::string>& log, std::size_t closeAt) {
  std::map<std::string, int> down;
  for (std::size_t i = 0; i < log.size(); ++i) {
    const std::string& entry = log[i];
    if (i >= closeAt)
      SONDRAL_FUZZ_CHECK(!entry.starts_with("down ") && !entry.starts_with("press ") && !entry.ends_with("-down"));
    if (entry.starts_with("message ")) SONDRAL_FUZZ_CHECK(ourMessages.contains(entry.substr(8)));
    std::string key;
    int step = 0;
    if (entry.starts_with("down ")) key = entry.substr(5), step = 1;
    if (entry.starts_with("up ")) key = entry.substr(3), step = -1;
    if (entry.ends_with("-down")) key = entry.substr(0, entry.size() - 5), step = 1;
    if (entry.ends_with("-up")) key = entry.substr(0, entry.size() - 3), step = -1;
    if (step == 0) continue;
    down[key] += step;
    SONDRAL_FUZZ_CHECK(down[key] == 0 || down[key] == 1);
  }
  for (const auto& [key, count] : down) SONDRAL_FUZZ_CHECK(count == 0);
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  AnalysisRig rig;
  Desktop windows(rig, input);

  const std::uint8_t setup = input.Byte();
  if (setup & 1) rig.SpectraLabStartsOnLaunch();
  if (setup & 2) rig.RunSpectraLab();
  if (setup & 4) rig.RunFittingProgram(setup & 8 ? peakFitTitle : tableCurveTitles[(setup >> 4) % 4]);
  if (setup & 64) rig.openCaption = openButtonCaptionRussian;
  rig.bar.SetMenuChecked(MenuItem::PeakFit, (setup & 128) != 0);
  for (std::size_t n = input.Below(8); n > 0; --n) windows.AddWindow();
  for (std::size_t n = input.Below(4); n > 0; --n) {
    const std::uint8_t kind = input.Byte();
    const ClipboardStatus status = kind % 3 == 0   ? ClipboardStatus::Busy
                                   : kind % 3 == 1 ? ClipboardStatus::NoText
                                                   : ClipboardStatus::Text;
    rig.desktop.clipboardReads.push_back({status, status == ClipboardStatus::Text ? input.Text() : ""});
  }
  if (input.Bool()) rig.desktop.dialogAnswer = input.Text();
  rig.desktop.launchSucceeds = input.Bool();
  rig.desktop.ddeServerAnswers = input.Bool();

  const std::vector<std::uint8_t> actions = input.Bytes();
  // The rest of the input happens while the drivers wait: windows come and go, and the user may close the bar.
  std::size_t closeAt = SIZE_MAX;
  rig.desktop.onDelay = [&](std::uint64_t) {
    if (input.Empty()) return;
    const std::uint8_t event = input.Byte();
    if (event < 100)
      windows.AddWindow();
    else if (event < 200)
      windows.RemoveWindow();
    else if (event == 255 && closeAt == SIZE_MAX) {
      closeAt = rig.desktop.log.size();
      (void)rig.dispatch.BeginClose();
    }
  };

  for (const std::uint8_t action : actions) {
    if (closeAt != SIZE_MAX) break;
    const std::uint64_t startMs = rig.desktop.nowMs;
    RunAction(rig, action);
    // The longest sequence polls for two dialogs of 250 searches each and waits its pauses: well under 2 minutes.
    SONDRAL_FUZZ_CHECK(rig.desktop.nowMs - startMs < 120000);
    SONDRAL_FUZZ_CHECK(!rig.dispatch.Guard().Busy());
    SONDRAL_FUZZ_CHECK(rig.desktop.log.size() < 200000);
  }
  CheckLog(rig.desktop.log, closeAt);
  return 0;
}
