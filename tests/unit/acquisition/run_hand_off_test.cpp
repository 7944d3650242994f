// The acquisition run handing its sample to the real analysis dispatch on a simulated desktop: what reaches the
// outside programs follows the run's own inputs, whatever the bar shows once the run has begun.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "acquisition/run.h"
#include "platform/no_port_access.h"
#include "settings/settings_apply.h"
#include "tests/fakes/analysis_rig.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_sound_input.h"
#include "tests/fakes/process_value_parts.h"
#include "tests/fakes/recording_run_seams.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<std::string> visualCommands{"execute [Mode Post Processing]", "execute [Trigger Off]",
                                              "execute [File Open C:\\TEMP\\Sondral.wav]"};
const std::vector<std::string> spectralCommands{"execute [Mode Post Processing]", "execute [Trigger Off]",
                                                "execute [File Open C:\\TEMP\\Sondral.wav]", "execute [FFT SIze 1024]",
                                                "execute [Run]"};

class RunHandOffTest : public ::testing::Test {
 protected:
  RunHandOffTest() {
    rig.values.paths.samplePathsValid = true;
    rig.bar.SetFieldText(NumericField::SampleSize, "1024");
    rig.bar.SetMenuChecked(MenuItem::Test, true);
    rig.RunEverything();
  }
  void CheckMode(std::optional<AnalysisMode> mode) { rig.CheckOnlyMode(mode); }
  void Start() { run.StartRun(); }
  bool Wrote() const { return std::count(log.begin(), log.end(), "wave 2050") == 1; }

  AnalysisRig rig;
  NoPortAccess ports;
  FakeSystemMemory memory;
  FakeClock clock;
  EventLog log;
  RecordingRunDisplay display{log};
  RecordingSampleFiles files{log};
  ScriptedDelayer delayer{log};
  FakeSoundInput sound;
  SoundStream soundStream{sound};
  AcquisitionRun run{RunValuesOf(rig.values), rig.bar,
                     RunSeams{ports, memory, clock, delayer, display, rig.dispatch, files, rig.desktop, soundStream}};
};

struct SwitchCase {
  const char* name;
  AnalysisMode runMode;
  AnalysisMode checkedDuringRun;
  std::vector<std::string> commands;
  std::size_t xyFiles;
  std::size_t followUpCopies;  // the follow-up's copy of SpectraLab's plot (its right click)
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ModeSwitchTest : public RunHandOffTest, public ::testing::WithParamInterface<SwitchCase> {};

// The mode checked while the run waits (its Delay here) is the next run's: this run's hand-off and follow-up keep
// the mode it started with. The recording hand-off double could not show this, so the real dispatch runs.
TEST_P(ModeSwitchTest, AModeCheckedDuringTheRunLeavesItsHandOffAlone) {
  CheckMode(GetParam().runMode);
  delayer.duringDelay = [this] { CheckMode(GetParam().checkedDuringRun); };
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Spectrum\r\n0 -10\r\n"});
  Start();
  ASSERT_TRUE(Wrote());
  EXPECT_EQ(rig.desktop.Only({"execute"}), GetParam().commands);
  EXPECT_EQ(rig.xyWrites.size(), GetParam().xyFiles);
  EXPECT_EQ(rig.desktop.Count("right-down"), GetParam().followUpCopies);
  EXPECT_TRUE(rig.bar.ModeChecked(GetParam().checkedDuringRun));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ModeSwitchTest,
    ::testing::Values(SwitchCase{"FunctionalThenVisual", AnalysisMode::Functional, AnalysisMode::Visual, {}, 1, 0},
                      SwitchCase{"SpectralThenFunctional", AnalysisMode::Spectral, AnalysisMode::Functional,
                                 spectralCommands, 0, 0},
                      SwitchCase{"VisualThenSpectralFunctional", AnalysisMode::Visual, AnalysisMode::SpectralFunctional,
                                 visualCommands, 0, 0},
                      SwitchCase{"SpectralFunctionalThenVisual", AnalysisMode::SpectralFunctional, AnalysisMode::Visual,
                                 spectralCommands, 0, 1}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// A record with no mode checked: kept so on the bar, a run brings no window forward and sends exactly the three
// Visual commands, and the record is saved back with no mode checked.
TEST_F(RunHandOffTest, ARecordWithNoModeCheckedRunsAsVisualWithoutWindowsAndIsSavedBackAsItWas) {
  SettingsRecord record = InitialSettingsRecord();
  record.sampleSize = 1024;
  record.averaging = 6;
  record.samplingFrequency = 23166;
  record.bit16Checked = 1;
  record.port378Checked = 1;
  record.tableCurveChecked = 1;
  record.testChecked = 1;
  ApplyLoadedSettings(record, {}, rig.values.settings, rig.values.horizontalLayout, rig.bar);
  EXPECT_EQ(CheckedMode(rig.bar), std::nullopt);
  rig.ClearLog();
  Start();
  ASSERT_TRUE(Wrote());
  EXPECT_THAT(rig.desktop.Only({"foreground", "maximize", "down", "start"}), IsEmpty());
  EXPECT_EQ(rig.desktop.Only({"execute"}), visualCommands);
  SettingsRecord saved = record;
  FillRecord(rig.bar, rig.values.horizontalLayout, saved);
  EXPECT_EQ(saved.visualChecked + saved.spectralChecked + saved.functionalChecked + saved.spectralFunctionalChecked, 0);
}

// START pressed while a view button waits (here SpecFun's pause before it reads the clipboard): the whole run is
// refused with a beep, before anything is acquired or written; the button's sequence goes on to its end.
TEST_F(RunHandOffTest, AStartInsideAViewButtonsWaitIsRefusedWhole) {
  rig.dispatch.ShowTimeSeries();
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Time\r\n0 1\r\n"});
  int starts = 0;
  rig.desktop.onDelay = [&](std::uint64_t) {
    if (starts++ == 0) Start();
  };
  rig.ClearLog();
  rig.dispatch.ShowSelectedAnalysis();
  EXPECT_EQ(log, EventLog{"beep"});
  EXPECT_EQ(memory.allocations, 0);
  EXPECT_THAT(rig.desktop.Only({"execute", "connect"}), IsEmpty());
  EXPECT_EQ(rig.desktop.Count("clipboard"), 1u);  // the button's sequence went on
  rig.desktop.onDelay = nullptr;
  Start();
  EXPECT_TRUE(Wrote());
}

// A view button pressed while the sound card records. Let in, its sequence would still be in its waits when the
// recording ends (it ends inside the first of them here), and the recording's hand-off would be refused: in
// Functional mode a new Sondral.wav with the last run's Sondral.dat. Each button is refused with a beep instead,
// and the recording's end hands over whole.
struct RecordingButtonCase {
  const char* name;
  void (AnalysisDispatch::*press)();
};

void PrintTo(const RecordingButtonCase& c, std::ostream* os) { *os << c.name; }

class RecordingViewButtonTest : public RunHandOffTest, public ::testing::WithParamInterface<RecordingButtonCase> {
 protected:
  void Record() {
    rig.bar.SetMenuChecked(MenuItem::Test, false);
    rig.bar.ClickMenuItem(MenuItem::SoundCard);
    rig.dispatch.recording = [this] { return run.Capturing(); };
    Start();
    ASSERT_TRUE(run.Capturing());
  }
  void EndRecording() {
    if (!run.Capturing()) return;
    sound.device->Produce(44100);  // whole buffers of the ring come back
    run.PollCapture();
  }
};

TEST_P(RecordingViewButtonTest, IsRefusedAndTheRecordingsEndHandsOverWhole) {
  CheckMode(AnalysisMode::Functional);
  Record();
  rig.ClearLog();
  rig.desktop.onDelay = [this](std::uint64_t) { EndRecording(); };
  (rig.dispatch.*GetParam().press)();
  rig.desktop.onDelay = nullptr;
  ASSERT_FALSE(rig.desktop.log.empty());
  EXPECT_EQ(rig.desktop.log.front(), "beep");
  EndRecording();
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(Wrote());
  EXPECT_EQ(rig.desktop.Count("beep"), 1u) << "nothing else was refused";
  EXPECT_THAT(rig.xyWrites, ElementsAre("C:\\TEMP\\Sondral.dat"));
  EXPECT_EQ(rig.desktop.Count("down I"), 1u) << "the fitting program loads it";
}

INSTANTIATE_TEST_SUITE_P(Buttons, RecordingViewButtonTest,
                         ::testing::Values(RecordingButtonCase{"Visual", &AnalysisDispatch::ShowTimeSeries},
                                           RecordingButtonCase{"Spectral", &AnalysisDispatch::ShowSpectrum},
                                           RecordingButtonCase{"Function", &AnalysisDispatch::ShowFunction},
                                           RecordingButtonCase{"SpecFun", &AnalysisDispatch::ShowSelectedAnalysis}),
                         [](const ::testing::TestParamInfo<RecordingButtonCase>& info) {
                           return std::string(info.param.name);
                         });

// Before the recording and after it, the buttons are let in as ever.
TEST_F(RecordingViewButtonTest, AreLetInOnceTheRecordingHasEnded) {
  CheckMode(AnalysisMode::Visual);
  Record();
  EndRecording();
  rig.ClearLog();
  rig.dispatch.ShowTimeSeries();
  EXPECT_EQ(rig.desktop.Count("beep"), 0u);
  EXPECT_THAT(rig.desktop.Only({"foreground"}), ElementsAre("foreground SpectraLab", "foreground Time Series"));
}

}  // namespace
}  // namespace sondral::testing
