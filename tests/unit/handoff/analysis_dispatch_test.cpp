/*
 * Tests drive AnalysisDispatch through an AnalysisRig, whose fake desktop records each window,
 * key, click, clipboard read, delay and connect/execute command as a log string that the tests
 * filter and compare. A run goes PreRun(mode), then PostRun(mode, sample), then FollowUp(mode) and
 * EndRun, and the tests pin down that the run's own mode, not the bar's radio buttons, picks every
 * step. Waits pass through the desktop's onDelay hook. Tests use that hook to press buttons or
 * begin a close in the middle of a sequence, then check which nested presses run, which are
 * refused with a beep, and how a close unwinds. The last test builds a dispatch around a
 * SampleXyFileWriter to check the exact XY file text.
 */
#include "handoff/analysis_dispatch.h"

#include <algorithm>
#include <functional>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

const std::vector<std::uint8_t> noBytes;
// Shared run sample with no data bytes. Only its presence matters to the mode table; the
// byte-to-text conversion is checked in the last test.
const RunSample sample{noBytes, 100000, 16, 23166};

class AnalysisDispatchTest : public ::testing::Test {
 protected:
  AnalysisRig rig;
  // Declared after rig, so by member initialization order it binds to an already constructed rig
  // and lives exactly as long as the fixture.
  AnalysisDispatch& dispatch = rig.dispatch;

  void RunEverything() { rig.RunEverything(); }
  // With std::nullopt no radio button is left checked, which lets a test show that dispatch
  // ignores the bar.
  void SelectMode(std::optional<AnalysisMode> mode) { rig.CheckOnlyMode(mode); }
  // Only the window activations, so a case can compare which windows PreRun brought forward and in
  // what order.
  std::vector<std::string> Forward() const { return rig.desktop.Only({"foreground"}); }
  // Only the connect/execute traffic sent to SpectraLab, so key presses and window moves do not
  // disturb the comparison.
  std::vector<std::string> Commands() const { return rig.desktop.Only({"execute", "connect"}); }
};

// One row per mode. fits says whether PostRun writes an XY file and loads it with the fitting
// program's Ctrl+I, counted below as one "down I".
struct ModeCase {
  std::optional<AnalysisMode> mode;
  std::vector<std::string> preRunForeground;
  std::vector<std::string> postRunCommands;
  bool fits;
};

class DispatchTableTest : public AnalysisDispatchTest, public ::testing::WithParamInterface<ModeCase> {};

// The run's mode decides, whatever the bar shows meanwhile: here no radio button is checked at all.
TEST_P(DispatchTableTest, PreRunBringsTheModesWindowsAndPostRunHandsTheSampleOver) {
  RunEverything();
  SelectMode(std::nullopt);
  dispatch.PreRun(GetParam().mode);
  EXPECT_EQ(Forward(), GetParam().preRunForeground);
  // Clearing here keeps PreRun's activations out of the PostRun checks that follow.
  rig.ClearLog();
  dispatch.PostRun(GetParam().mode, sample);
  EXPECT_EQ(Commands(), GetParam().postRunCommands);
  EXPECT_EQ(rig.xyWrites.size(), GetParam().fits ? 1u : 0u);
  EXPECT_EQ(rig.desktop.Count("down I"), GetParam().fits ? 1u : 0u);
}

// The Visual hand-off opens the sample in post-processing mode and stops. The Spectral list adds
// the FFT size and a Run, so the spectrum gets computed.
const std::vector<std::string> visualCommands{"connect Softest/Data", "execute [Mode Post Processing]",
                                              "execute [Trigger Off]", "execute [File Open C:\\TEMP\\Sondral.wav]"};
const std::vector<std::string> spectralCommands{"connect Softest/Data",     "execute [Mode Post Processing]",
                                                "execute [Trigger Off]",    "execute [File Open C:\\TEMP\\Sondral.wav]",
                                                "execute [FFT SIze 65536]", "execute [Run]"};

// SpectralFunctional brings the fitting program forward first and the spectrum last, then hands
// over like Spectral with no XY file, because its fitting part is left to FollowUp. std::nullopt
// brings nothing forward yet still sends the Visual commands.
INSTANTIATE_TEST_SUITE_P(
    Modes, DispatchTableTest,
    ::testing::Values(
        ModeCase{AnalysisMode::Visual, {"foreground SpectraLab", "foreground Time Series"}, visualCommands, false},
        ModeCase{AnalysisMode::Spectral, {"foreground SpectraLab", "foreground Spectrum"}, spectralCommands, false},
        ModeCase{AnalysisMode::Functional, {"foreground TableCurve 2D v5"}, {}, true},
        ModeCase{AnalysisMode::SpectralFunctional,
                 {"foreground TableCurve 2D v5", "foreground SpectraLab", "foreground Spectrum"},
                 spectralCommands,
                 false},
        ModeCase{std::nullopt, {}, visualCommands, false}));

// The writer is made to fail only after PreRun, so PreRun is unaffected. PostRun still calls it
// once with the data path, but no key goes down and no review window is closed, so the file-load
// sequence never starts.
TEST_F(AnalysisDispatchTest, FunctionalRunWithAFailedXyFileDoesNotLoadIt) {
  RunEverything();
  SelectMode(AnalysisMode::Functional);
  dispatch.PreRun(AnalysisMode::Functional);
  rig.xyWriterSucceeds = false;
  rig.ClearLog();
  dispatch.PostRun(AnalysisMode::Functional, sample);
  EXPECT_THAT(rig.xyWrites, ElementsAre("C:\\TEMP\\Sondral.dat"));
  EXPECT_THAT(rig.desktop.Only({"down", "close"}), IsEmpty());
}

// FollowUp waits 12 slices of 250 ms (3000 ms), right-clicks, waits 2 more slices (500 ms), reads
// the clipboard and types the data path into the open dialog. The file begins "Spectrum" because
// the Spectrum view was in front.
TEST_F(AnalysisDispatchTest, SpectralFunctionalFollowUpPausesThreeSecondsThenHandsTheSpectrumOver) {
  RunEverything();
  SelectMode(AnalysisMode::SpectralFunctional);
  dispatch.PreRun(AnalysisMode::SpectralFunctional);
  // ASSERT rather than EXPECT: the follow-up checks below only make sense when PreRun left the
  // Spectrum view in front.
  ASSERT_EQ(rig.values.currentView, CurrentView::Spectrum);
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Spectrum\r\n0 -10\r\n"});
  rig.ClearLog();
  dispatch.FollowUp(AnalysisMode::SpectralFunctional);
  std::vector<std::string> expected(12, "delay 250");  // 3000 ms
  expected.insert(expected.end(), {"right-down", "right-up"});
  expected.insert(expected.end(), 2, "delay 250");  // 500 ms
  expected.insert(expected.end(), {"clipboard", "settext Edit C:\\TEMP\\Sondral.dat"});
  EXPECT_EQ(rig.desktop.Only({"delay 250", "right", "clipboard", "settext"}), expected);
  const std::vector<std::uint8_t>& file = rig.files.files.at("C:\\TEMP\\Sondral.dat");
  EXPECT_EQ(std::string(file.begin(), file.end()).substr(0, 8), "Spectrum");
}

// Not even a delay is logged, so FollowUp returns at once for every mode but SpectralFunctional.
TEST_F(AnalysisDispatchTest, FollowUpBelongsToSpectralFunctionalOnly) {
  for (AnalysisMode mode : {AnalysisMode::Visual, AnalysisMode::Spectral, AnalysisMode::Functional}) {
    SelectMode(mode);
    dispatch.FollowUp(mode);
  }
  EXPECT_THAT(rig.desktop.log, IsEmpty());
}

// Only SpectraLab and the fitting program run, with no Spectrum window. PreRun still sends Alt, V,
// S, but the view stays Fitting, so after the full 3000 ms pause FollowUp beeps and explains
// instead of copying.
TEST_F(AnalysisDispatchTest, FollowUpWithoutASpectrumWindowRefuses) {
  rig.RunSpectraLab();
  rig.RunFittingProgram("TableCurve 2D v5");
  SelectMode(AnalysisMode::SpectralFunctional);
  dispatch.PreRun(AnalysisMode::SpectralFunctional);
  EXPECT_EQ(rig.values.currentView, CurrentView::Fitting);
  EXPECT_THAT(rig.desktop.Only({"down"}), ElementsAre("down Alt", "down V", "down S"));
  rig.ClearLog();
  dispatch.FollowUp(AnalysisMode::SpectralFunctional);
  std::vector<std::string> expected(12, "delay 250");  // 3000 ms
  expected.insert(expected.end(), {"beep", "message You should fist select Visual or Spectral view !"});
  EXPECT_EQ(rig.desktop.Only({"delay", "beep", "message"}), expected);
}

// The single "disconnect" closes the connection that PostRun's "connect Softest/Data" opened;
// nothing else is sent.
TEST_F(AnalysisDispatchTest, EndRunClosesTheConversation) {
  dispatch.PostRun(AnalysisMode::Visual, sample);
  rig.ClearLog();
  dispatch.EndRun();
  EXPECT_THAT(rig.desktop.log, ElementsAre("disconnect"));
}

// Before this, PostRun re-read the radio buttons: a Functional run with Visual checked during its waits sent the
// spectrum commands and wrote no XY file.
TEST_F(AnalysisDispatchTest, AModeCheckedDuringTheRunDoesNotChangeItsHandOff) {
  // Visual is checked but the run is Functional: the XY file is written and no SpectraLab command
  // goes out. Then FollowUp for a Spectral run does nothing even though SpectralFunctional is
  // checked.
  RunEverything();
  SelectMode(AnalysisMode::Visual);
  dispatch.PostRun(AnalysisMode::Functional, sample);
  EXPECT_THAT(rig.xyWrites, ElementsAre("C:\\TEMP\\Sondral.dat"));
  EXPECT_THAT(Commands(), IsEmpty());
  rig.ClearLog();
  SelectMode(AnalysisMode::SpectralFunctional);
  dispatch.FollowUp(AnalysisMode::Spectral);
  EXPECT_THAT(rig.desktop.log, IsEmpty());
}

// The copy sequence's pauses must count as a sequence in progress, so button presses during them
// see it as busy.
TEST_F(AnalysisDispatchTest, AViewButtonsWaitIsASequenceInProgress) {
  RunEverything();
  dispatch.ShowTimeSeries();
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Time\r\n0 1\r\n"});
  std::vector<bool> seen;
  rig.desktop.onDelay = [&](std::uint64_t) { seen.push_back(dispatch.SequenceInProgress()); };
  EXPECT_FALSE(dispatch.SequenceInProgress());
  dispatch.ShowSelectedAnalysis();
  // Without at least one delay, an empty seen would make the zero-false count below prove nothing.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
  EXPECT_FALSE(dispatch.SequenceInProgress());
}

// SpectralShow and SpectralRerun both call ShowSpectrum. They differ only in the view left in
// front beforehand: TimeSeries makes it show the spectrum, Spectrum makes it rerun the analysis.
enum class Press { Visual, SpectralShow, SpectralRerun, Function, SpecFun };

struct NestedPressCase {
  const char* name;
  Press press;
  bool inFollowUpPause;  // else inside the fitting's wait for its automated-fitting dialog
  // True when the nested press must do its work; false when it must only beep.
  bool runs;
};

// Gives each parameterized case its readable name in gtest output instead of a byte dump.
void PrintTo(const NestedPressCase& c, std::ostream* os) { *os << c.name; }

class NestedPressTest : public AnalysisDispatchTest, public ::testing::WithParamInterface<NestedPressCase> {
 protected:
  void PressOnce() {
    switch (GetParam().press) {
      case Press::Visual:
        dispatch.ShowTimeSeries();
        break;
      case Press::SpectralShow:
        rig.values.currentView = CurrentView::TimeSeries;
        dispatch.ShowSpectrum();
        break;
      case Press::SpectralRerun:
        rig.values.currentView = CurrentView::Spectrum;
        dispatch.ShowSpectrum();
        break;
      case Press::Function:
        dispatch.ShowFunction();
        break;
      case Press::SpecFun:
        dispatch.ShowSelectedAnalysis();
        break;
    }
  }
};

// Buttons pressed in the follow-up's pause all run (nothing sent before it is still being answered); in a fitting
// wait only those that send no keys or clicks run, since the fitting program's dialog is about to take the
// keyboard focus. The waiting sequence goes on afterwards either way.
TEST_P(NestedPressTest, AButtonPressedInsideAWaitRunsOrIsRefusedByWhatItSends) {
  // The hook fires on the first delay that lies either in the follow-up pause or after Ctrl+U's
  // key-up. The pressed flag makes it fire once, and the "press"/"pressed" markers bracket what
  // the nested button sent. Two clipboard texts are queued: one for a nested SpecFun copy and one
  // for the follow-up's own.
  RunEverything();
  dispatch.PreRun(AnalysisMode::SpectralFunctional);  // the fitting program, then the spectrum in front
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Spectrum\r\n0 -10\r\n"});
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Spectrum\r\n0 -10\r\n"});
  bool pressed = false;
  rig.desktop.onDelay = [&](std::uint64_t) {
    if (pressed) return;
    const bool fittingWait = rig.desktop.Count("up U") > 0;  // Ctrl+U sent, its dialog awaited
    if (GetParam().inFollowUpPause || fittingWait) {
      pressed = true;
      rig.desktop.log.push_back("press");
      PressOnce();
      rig.desktop.log.push_back("pressed");
    }
  };
  if (GetParam().inFollowUpPause) {
    dispatch.FollowUp(AnalysisMode::SpectralFunctional);
  } else {
    // Keeps the automated-fitting dialog from ever appearing, so the poll loop surely delays after
    // Ctrl+U and the press lands inside that wait.
    rig.automatedFittingOpens = false;  // the wait runs to its bound
    dispatch.PostRun(AnalysisMode::Functional, sample);
  }
  ASSERT_TRUE(pressed);
  const auto press = std::find(rig.desktop.log.begin(), rig.desktop.log.end(), "press");
  const auto done = std::find(press, rig.desktop.log.end(), "pressed");
  const std::vector<std::string> during(press + 1, done);
  if (GetParam().runs) {
    // A press that runs logs something and never beeps. A refused press logs exactly one beep and
    // nothing else.
    EXPECT_FALSE(std::count(during.begin(), during.end(), "beep")) << ::testing::PrintToString(during);
    EXPECT_GT(during.size(), 0u);
  } else {
    EXPECT_EQ(during, std::vector<std::string>{"beep"});
  }
  // The waiting sequence went on to its end afterwards: the follow-up's copy, or the fitting's bounded wait.
  const std::vector<std::string> after(done, rig.desktop.log.end());
  if (GetParam().inFollowUpPause) {
    // The follow-up either still copies with a right-click or, if the nested press left no
    // SpectraLab view in front, beeps instead.
    EXPECT_TRUE(std::count(after.begin(), after.end(), "right-down") || std::count(after.begin(), after.end(), "beep"));
  } else {
    // After its bounded wait the fitting sequence ends with the reminder message exactly once,
    // whatever the nested press did.
    EXPECT_EQ(std::count(after.begin(), after.end(), std::string("message ") + installUserFunctions), 1);
  }
}

// Inside the fitting wait, Visual, SpectralShow and SpecFun are refused, while Rerun and Function
// run. Inside the follow-up pause all five run.
INSTANTIATE_TEST_SUITE_P(
    Presses, NestedPressTest,
    ::testing::Values(NestedPressCase{"VisualInPause", Press::Visual, true, true},
                      NestedPressCase{"SpectralShowInPause", Press::SpectralShow, true, true},
                      NestedPressCase{"RerunInPause", Press::SpectralRerun, true, true},
                      NestedPressCase{"FunctionInPause", Press::Function, true, true},
                      NestedPressCase{"SpecFunInPause", Press::SpecFun, true, true},
                      NestedPressCase{"VisualInFittingWait", Press::Visual, false, false},
                      NestedPressCase{"SpectralShowInFittingWait", Press::SpectralShow, false, false},
                      NestedPressCase{"RerunInFittingWait", Press::SpectralRerun, false, true},
                      NestedPressCase{"FunctionInFittingWait", Press::Function, false, true},
                      NestedPressCase{"SpecFunInFittingWait", Press::SpecFun, false, false}),
    [](const ::testing::TestParamInfo<NestedPressCase>& info) { return std::string(info.param.name); });

// With the time series in front, the first press only brings the spectrum forward and sends no
// commands. With the spectrum in front, the second press rewinds and reruns without reopening the
// file or setting the FFT size.
TEST_F(AnalysisDispatchTest, SpectralButtonShowsTheSpectrumFirstAndRerunsTheAnalysisWhenItIsInFront) {
  RunEverything();
  rig.values.currentView = CurrentView::TimeSeries;
  dispatch.ShowSpectrum();
  EXPECT_THAT(Commands(), IsEmpty());
  EXPECT_EQ(rig.values.currentView, CurrentView::Spectrum);
  rig.ClearLog();
  dispatch.ShowSpectrum();
  EXPECT_THAT(Commands(), ElementsAre("connect Softest/Data", "execute [Mode Post Processing]", "execute [Trigger Off]",
                                      "execute [Rewind]", "execute [Run]"));
}

TEST_F(AnalysisDispatchTest, VisualButtonShowsTheTimeSeries) {
  RunEverything();
  dispatch.ShowTimeSeries();
  EXPECT_EQ(rig.values.currentView, CurrentView::TimeSeries);
}

// Choosing PeakFit unchecks the TableCurve menu item. ShowFunction then never searches for a
// TableCurve title, starts PeakFit from its default path (the onStart hook makes its window
// appear), and leaves the fitting view current. TableCurveClick switches back.
TEST_F(AnalysisDispatchTest, FunctionButtonWithPeakFitNeverLooksForTableCurve) {
  dispatch.PeakFitClick();
  EXPECT_EQ(rig.values.fittingChoice, FittingChoice::PeakFit);
  EXPECT_FALSE(rig.bar.MenuChecked(MenuItem::TableCurve));
  rig.desktop.onStart = [this](const std::string&) { rig.RunFittingProgram(peakFitTitle); };
  dispatch.ShowFunction();
  EXPECT_THAT(rig.desktop.Only({"find */Table"}), IsEmpty());
  EXPECT_THAT(rig.desktop.Only({"start"}), ElementsAre(std::string("start ") + peakFitDefaultPath));
  EXPECT_EQ(rig.values.currentView, CurrentView::Fitting);
  dispatch.TableCurveClick();
  EXPECT_EQ(rig.values.fittingChoice, FittingChoice::TableCurve);
  EXPECT_FALSE(rig.bar.MenuChecked(MenuItem::PeakFit));
}

TEST_F(AnalysisDispatchTest, SpecFunWithoutASpectraLabViewBeepsAndExplains) {
  // SpecFun needs the time series or the spectrum in front. For None and Fitting it beeps and
  // explains at once, without any pause.
  for (CurrentView view : {CurrentView::None, CurrentView::Fitting}) {
    rig.ClearLog();
    rig.values.currentView = view;
    dispatch.ShowSelectedAnalysis();
    EXPECT_THAT(rig.desktop.log, ElementsAre("beep", "message You should fist select Visual or Spectral view !"));
  }
}

// The view in front when the copy starts (TimeSeries) picks the "Original Sample" description,
// even though the hook switches the view to Spectrum at every pause.
TEST_F(AnalysisDispatchTest, TheCopiedViewChoosesTheDescriptionEvenIfTheViewChangesDuringThePause) {
  RunEverything();
  dispatch.ShowTimeSeries();
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Time\r\n0 1\r\n"});
  rig.desktop.onDelay = [this](std::uint64_t) { rig.values.currentView = CurrentView::Spectrum; };
  dispatch.ShowSelectedAnalysis();
  const std::vector<std::uint8_t>& file = rig.files.files.at("C:\\TEMP\\Sondral.dat");
  EXPECT_EQ(std::string(file.begin(), file.end()).substr(0, 15), "Original Sample");
}

TEST_F(AnalysisDispatchTest, ASequenceCannotBeStartedFromInsideItsOwnWaits) {
  RunEverything();
  dispatch.ShowTimeSeries();
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Time\r\n0 1\r\n"});
  int presses = 0;
  // presses++ limits the nested ShowSelectedAnalysis to the first delay. It is refused with one
  // beep, and the outer sequence still does its single right-click and clipboard read.
  rig.desktop.onDelay = [&](std::uint64_t) {
    if (presses++ == 0) dispatch.ShowSelectedAnalysis();
  };
  dispatch.ShowSelectedAnalysis();
  EXPECT_EQ(rig.desktop.Count("beep"), 1u);
  EXPECT_EQ(rig.desktop.Count("right-down"), 1u);
  EXPECT_EQ(rig.desktop.Count("clipboard"), 1u);
}

TEST_F(AnalysisDispatchTest, ClosingDuringAFittingWaitEndsItAndSendsNothingMore) {
  // ShowFunction first puts the fitting program in front. The Automated Fitting dialog never
  // opens, so PostRun's file load reaches the poll loop.
  RunEverything();
  dispatch.ShowFunction();
  rig.automatedFittingOpens = false;
  bool idle = false;
  dispatch.Guard().onIdle = [&] { idle = true; };
  // Each delay begins a close, and BeginClose reports true because a sequence must still unwind.
  rig.desktop.onDelay = [&](std::uint64_t) { EXPECT_TRUE(dispatch.BeginClose()); };
  SelectMode(AnalysisMode::Functional);
  rig.ClearLog();
  dispatch.PostRun(AnalysisMode::Functional, sample);
  // Exactly one 60 ms poll happens and it is the last entry, so the wait ended at its first slice
  // and nothing was sent after it. onIdle fired, and a later button press sends nothing while
  // closing.
  EXPECT_EQ(rig.desktop.Count("delay 60"), 1u);
  EXPECT_EQ(rig.desktop.log.back(), "delay 60");
  EXPECT_TRUE(idle);
  rig.ClearLog();
  dispatch.ShowTimeSeries();
  EXPECT_THAT(rig.desktop.log, IsEmpty());
}

TEST_F(AnalysisDispatchTest, ClosingDuringTheFollowUpPauseEndsItWithinOneSlice) {
  RunEverything();
  SelectMode(AnalysisMode::SpectralFunctional);
  dispatch.PreRun(AnalysisMode::SpectralFunctional);
  rig.ClearLog();
  // The close is begun during the first 250 ms slice, and the log shows the 3000 ms pause ended
  // right there with nothing copied.
  rig.desktop.onDelay = [&](std::uint64_t) { (void)dispatch.BeginClose(); };
  dispatch.FollowUp(AnalysisMode::SpectralFunctional);
  EXPECT_THAT(rig.desktop.log, ElementsAre("delay 250"));
}

// View buttons whose outside program is not running yet: each starts a stand-in that takes its time to come up.
struct SlowStartCase {
  const char* name;
  // Pointer to the view-button member under test, called through std::invoke on the fixture's
  // dispatch.
  void (AnalysisDispatch::*press)();
  RunMode runMode;
};

void PrintTo(const SlowStartCase& c, std::ostream* os) { *os << c.name; }

class SlowStartTest : public AnalysisDispatchTest, public ::testing::WithParamInterface<SlowStartCase> {
 protected:
  // The fake desktop makes a started program's window appear 3000 ms after launch. The close is
  // begun at 1000 ms, well inside that wait.
  static constexpr std::uint32_t comeUpMs = 3000;
  static constexpr std::uint64_t closeAtMs = 1000;

  void SetUp() override {
    rig.SpectraLabStartsOnLaunch();
    rig.desktop.comeUpMs = comeUpMs;
    // The previous onStart, which brings SpectraLab up, is captured by value. Assigning the new
    // handler would otherwise drop it, and then no launch would bring SpectraLab up.
    const auto spectraLabComesUp = rig.desktop.onStart;
    rig.desktop.onStart = [this, spectraLabComesUp](const std::string& path) {
      // A TableCurve start makes the fitting window appear through the rig, then the captured
      // handler still runs for SpectraLab.
      if (path == tableCurveDefaultPath) rig.RunFittingProgram(tableCurveTitles[0]);
      spectraLabComesUp(path);
    };
  }
  std::vector<std::string> Sent() const {
    return rig.desktop.Only({"press", "foreground", "maximize", "down", "up", "left", "right", "connect"});
  }
};

TEST_P(SlowStartTest, ACloseWhileTheProgramComesUpEndsTheWaitAndNothingIsPressedOrBroughtForward) {
  bool idle = false;
  dispatch.Guard().onIdle = [&] { idle = true; };
  rig.desktop.onDelay = [&](std::uint64_t nowMs) {
    if (nowMs == closeAtMs) {
      EXPECT_TRUE(dispatch.BeginClose()) << "the sequence is still unwinding";
    }
  };
  std::invoke(GetParam().press, dispatch);
  // The fake clock stops at the close: the come-up wait was abandoned after 1000 of its 3000 ms,
  // and nothing was pressed, activated or connected afterwards.
  EXPECT_EQ(rig.desktop.nowMs, closeAtMs) << "no wait after the close";
  EXPECT_EQ(rig.desktop.Count("start abandoned"), 1u);
  EXPECT_THAT(Sent(), IsEmpty());
  // The launched program still comes up; only the waiting and what would follow it are dropped.
  EXPECT_TRUE(rig.desktop.FindTopLevel(nullptr, spectraLabAboutTitle) != noWindow ||
              rig.desktop.FindTopLevel(nullptr, tableCurveTitles[0]) != noWindow)
      << "the stand-in came up all the same";
  EXPECT_TRUE(idle);
}

// A close during a run is not told to the sequences: the run's hand-off waits for the program as before.
TEST_P(SlowStartTest, WithoutACloseThePreRunWaitsForTheProgramAndBringsItForward) {
  SelectMode(GetParam().runMode);
  dispatch.PreRun(GetParam().runMode);
  // Without a close, the clock reaches the full come-up time, the start is not abandoned, and at
  // least one window is brought forward.
  EXPECT_EQ(rig.desktop.nowMs, comeUpMs);
  EXPECT_EQ(rig.desktop.Count("start abandoned"), 0u);
  EXPECT_THAT(Forward(), Not(IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(
    ViewButtons, SlowStartTest,
    ::testing::Values(SlowStartCase{"Visual", &AnalysisDispatch::ShowTimeSeries, AnalysisMode::Visual},
                      SlowStartCase{"Spectral", &AnalysisDispatch::ShowSpectrum, AnalysisMode::Spectral},
                      SlowStartCase{"Functional", &AnalysisDispatch::ShowFunction, AnalysisMode::Functional}),
    [](const ::testing::TestParamInfo<SlowStartCase>& info) { return info.param.name; });

// With no sequence running, a close needs nothing to unwind, so BeginClose reports false.
TEST_F(AnalysisDispatchTest, ClosingWhileIdleNeedsNoWait) { EXPECT_FALSE(dispatch.BeginClose()); }

}  // namespace
}  // namespace sondral::testing

namespace sondral::testing {
namespace {

TEST(SampleXyFileWriter, FunctionalRunWritesTheSampleAsATimeSeriesAndLoadsIt) {
  AnalysisRig rig;
  rig.RunFittingProgram("TableCurve 2D v5");
  rig.bar.SetModeChecked(AnalysisMode::Functional, true);
  // A dispatch of its own, wired to a SampleXyFileWriter over the rig's files and desktop, so the
  // real sample-to-text conversion runs.
  AnalysisDispatch dispatch(rig.world, AnalysisValuesOf(rig.values), rig.bar,
                            SampleXyFileWriter(rig.files, rig.desktop));
  dispatch.PreRun(AnalysisMode::Functional);
  const std::vector<std::uint8_t> words{0x00, 0x00, 0xC0, 0x7F, 0x00, 0x80};  // 0, 32704, -32768
  dispatch.PostRun(AnalysisMode::Functional, RunSample{words, 2, 16, 23166});
  const std::vector<std::uint8_t>& file = rig.files.files.at("C:\\TEMP\\Sondral.dat");
  // Three header lines, then one line per word, with a leading space on the first data line. The
  // percents match each word over 32768: 32704 gives 99.8047 and -32768 gives -100. Lines end in
  // CRLF.
  EXPECT_EQ(std::string(file.begin(), file.end()),
            "Original Sample\r\nTime (milliseconds)\r\nPercent Full Scale ( % )\r\n 0 0\r\n0.0431667 99.8047\r\n"
            "0.0863334 -100\r\n");
  EXPECT_EQ(rig.desktop.Count("settext Edit C:\\TEMP\\Sondral.dat"), 1u);
}

}  // namespace
}  // namespace sondral::testing
