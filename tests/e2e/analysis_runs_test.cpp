// START in the real program in each analysis mode, with the simulated outside programs installed where Sondral.cfg
// says: what reached them, as their logs tell, and that the bar comes back whatever they do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/real_input.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr DWORD runTimeoutMs = 60000;
// The stand-ins' switches that make them slow or hung (tests/peers/peer_common.h), inherited through the program.
constexpr const char* peerSwitches[] = {"SONDRAL_PEER_HANG", "SONDRAL_PEER_START_MS", "SONDRAL_PEER_DDE_MS"};

// The first lines of a text file with CR LF line ends.
std::vector<std::string> FirstLines(const std::string& path, std::size_t count) {
  std::vector<std::string> lines = LogLines(path);
  if (lines.size() > count) lines.resize(count);
  return lines;
}

// The lines joined, the long run of data rows cut short.
std::string Excerpt(const std::vector<std::string>& lines) {
  std::string text;
  int rows = 0;
  for (const std::string& line : lines) {
    const bool row = line.rfind("row ", 0) == 0;
    rows = row ? rows + 1 : 0;
    if (rows == 7) text += "| ...";
    if (rows < 7) text += (text.empty() ? "" : " | ") + line;
  }
  return text;
}

// Whether the top-level window with this title is maximised and in front, as the bar's sequence that shows the
// fitting program leaves it at its end.
bool MaximisedInFront(const char* title) {
  const HWND window = ::FindWindowA(nullptr, title);
  return window && ::IsZoomed(window) && ::GetForegroundWindow() == window;
}

// The last key of the bar's Alt+V, S that has SpectraLab open its spectrum: the bar's sequence has ended once
// SpectraLab has seen it.
constexpr char spectrumKeysEnd[] = "key up 83";

// A visible dialog of the process: a message box or the open-file dialog.
HWND MessageBoxOf(DWORD processId, DWORD timeoutMs) { return WaitForWindowOf(processId, "#32770", timeoutMs); }

class AnalysisRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing left over from an earlier test may answer in place of this test's programs.
    EndPeers();
    // A blank in the folder: the program must quote the path when it starts them.
    ASSERT_TRUE(::CreateDirectoryA(Peers("").c_str(), nullptr));
    for (const char* name : {"softest.exe", "tc2ddemo.exe", "pf.exe"}) {
      ASSERT_TRUE(::CopyFileA((BinDirectory() + "\\peers\\" + name).c_str(), Peers(name).c_str(), FALSE)) << name;
    }
  }
  void TearDown() override {
    if (sondral_) {
      EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
    }
    // What reached the peers, in the XML report (--gtest_output=xml) for whoever reviews a run.
    for (const char* peer : {"softest.log", "tc2ddemo.log", "pf.log", "softest.times.log"}) {
      if (FileExists(Peers(peer))) RecordProperty(peer, Excerpt(LogLines(Peers(peer))));
    }
    EndPeers();
    for (const char* name : peerSwitches) ::SetEnvironmentVariableA(name, nullptr);
  }

  std::string Peers(const std::string& name) const { return folder_.Program("Peer Programs\\" + name); }
  std::string WavPath() const { return folder_.Temp("Sondral.wav"); }
  std::string DatPath() const { return folder_.Temp("Sondral.dat"); }

  // Starts the program in this mode, on the test signal, with the stand-ins as its analysis programs.
  void Start(std::uint8_t SettingsRecord::*mode, const std::string& spectraLabPath) {
    StartWith([&](SettingsRecord& record) {
      record.*mode = 1;
      ASSERT_TRUE(SetPathField(record.spectraLabPath, spectraLabPath.c_str()));
    });
  }
  void Start(std::uint8_t SettingsRecord::*mode) { Start(mode, Peers("softest.exe")); }
  // The same with no mode checked, then the test's own changes to the record.
  void StartWith(const std::function<void(SettingsRecord&)>& change) {
    SettingsRecord record = BarRecord();
    record.visualChecked = 0;
    ASSERT_TRUE(SetPathField(record.spectraLabPath, Peers("softest.exe").c_str()));
    ASSERT_TRUE(SetPathField(record.peakFitPath, Peers("pf.exe").c_str()));
    change(record);
    record.sampleSize = sampleSize_;
    record.testChecked = 1;
    record.fittingChecked = 1;
    record.memoryCheckChecked = 1;
    ASSERT_TRUE(SetPathField(record.tableCurvePath, Peers("tc2ddemo.exe").c_str()));
    ASSERT_TRUE(WriteBytes(folder_.Program("Sondral.cfg"), FileImage(record)));
    sondral_.emplace(folder_);
    bar_ = sondral_->WaitForBar();
    ASSERT_NE(bar_, nullptr);
    WaitUntil([this] { return (start_ = PanelControlCaptioned(bar_, "START")) != nullptr; }, 5000);
    ASSERT_NE(start_, nullptr);
  }

  // As a user prepares a Spectral + Functional run: the fitting program first, then SpectraLab's spectrum on top
  // of it, where the copy's click lands. Each step waits for the end of the bar's sequence before it (the bar
  // refuses a click meanwhile).
  void OpenBothPrograms() const {
    Click(PanelControlCaptioned(bar_, "Function "), 5, 5);
    ASSERT_THAT(LogWith("tc2ddemo", "started TableCurve 2D v5"), Contains("started TableCurve 2D v5"));
    ASSERT_TRUE(WaitUntil([] { return MaximisedInFront("TableCurve 2D v5"); }, 20000));
    Click(PanelControlCaptioned(bar_, "Spectral  "), 5, 5);
    ASSERT_THAT(LogWith("softest", "opened Spectrum"), Contains("opened Spectrum"));
    ASSERT_THAT(LogWith("softest", spectrumKeysEnd), Contains(spectrumKeysEnd));
  }

  // Space anywhere in the program is START.
  void PressStart() const { ::PostMessageA(bar_, WM_KEYDOWN, VK_SPACE, 0); }

  bool SampleWritten() const { return FileSize(WavPath()) == 44u + (sampleSize_ + 1u) * 2u; }

  // True once Sondral.wav is complete and START shows again: the hand-off and its follow-up are over.
  bool WaitForRunEnd(DWORD timeoutMs = runTimeoutMs) const {
    return WaitUntil([this] { return SampleWritten() && WindowText(start_) == "START"; }, timeoutMs);
  }

  // The peer's log once it holds the line (or after the time is up).
  std::vector<std::string> LogWith(const std::string& peer, const std::string& line, DWORD timeoutMs = 20000) const {
    return e2e::LogWith(Peers(peer + ".log"), line, timeoutMs);
  }

  // What to look at when a run did not end: the peers' logs and a message the program may be showing.
  std::string Diagnostics() const {
    std::string text;
    for (const char* peer : {"softest.log", "tc2ddemo.log"}) {
      text += std::string("\n--- ") + peer + "\n";
      for (const std::string& line : LogLines(Peers(peer))) text += line.substr(0, 120) + "\n";
    }
    if (const HWND box = MessageBoxOf(sondral_->Id(), 0)) {
      text += "--- shown: " + WindowText(box) + ": " + MessageBoxText(box);
    }
    return text;
  }

  std::vector<std::string> FileOpenCommands() const {
    return {"dde [Mode Post Processing]", "dde [Trigger Off]", "dde [File Open " + WavPath() + "]"};
  }

  // The record's settings as the program saved them at its exit.
  std::optional<SettingsRecord> SavedRecord() const {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(folder_.Program("Sondral.cfg"));
    if (!bytes || bytes->size() != sizeof(SettingsRecord)) return std::nullopt;
    SettingsRecord record;
    std::memcpy(&record, bytes->data(), sizeof record);
    return record;
  }

  static void EndPeers() {
    for (const char* title : {"TableCurve 2D v5", "PeakFit v4"}) EndProgramsTitled(title);
    EndProgramsOfClass("Softest");  // titled "SpectraLab - [Spectrum]" while a plot is maximised
  }
  std::int32_t sampleSize_ = 4096;
  SondralFolder folder_;
  std::optional<SondralProcess> sondral_;
  HWND bar_ = nullptr;
  HWND start_ = nullptr;
};

TEST_F(AnalysisRuns, VisualRunShowsTheTimeSeriesThenSendsExactlyTheThreeCommands) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::visualChecked));
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  const std::vector<std::string> log = LogWith("softest", "read " + WavPath() + " samples 4097 rate 23166");
  EXPECT_THAT(log, Contains("about closed"));
  EXPECT_THAT(log, Contains("opened Time Series"));
  EXPECT_EQ(LinesStarting(log, "dde "), FileOpenCommands());
  EXPECT_THAT(log, Contains("read " + WavPath() + " samples 4097 rate 23166"));
  EXPECT_FALSE(FileExists(Peers("tc2ddemo.log"))) << "no fitting program in Visual mode";
}

TEST_F(AnalysisRuns, SpectralRunSendsTheFiveCommandsWithTheFftLength) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralChecked));
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  const std::vector<std::string> log = LogWith("softest", "analysed 4096 of 4097");
  std::vector<std::string> expected = FileOpenCommands();
  expected.insert(expected.end(), {"dde [FFT SIze 4096]", "dde [Run]"});
  EXPECT_EQ(LinesStarting(log, "dde "), expected);
  EXPECT_THAT(log, Contains("opened Spectrum"));
  EXPECT_THAT(log, Contains("analysed 4096 of 4097"));
}

TEST_F(AnalysisRuns, FunctionalRunLoadsSondralDatIntoTableCurveAndStartsTheFit) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::functionalChecked));
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  const std::vector<std::string> log = LogWith("tc2ddemo", "graph start");
  const std::vector<std::string> fileRows = FirstLines(DatPath(), 6);
  ASSERT_EQ(fileRows.size(), 6u);
  EXPECT_THAT(fileRows, ElementsAre("Original Sample", "Time (milliseconds)", "Percent Full Scale ( % )", " 0 0",
                                    HasSubstr("0.0431667 "), HasSubstr("0.0863334 ")));
  std::vector<std::string> loaded = LinesStarting(log, "row ");
  ASSERT_GE(loaded.size(), fileRows.size());
  loaded.resize(fileRows.size());
  for (std::string& row : loaded) row.erase(0, 4);
  EXPECT_EQ(loaded, fileRows);
  EXPECT_THAT(log, Contains("loaded " + DatPath() + " lines 4100"));
  EXPECT_THAT(log, Contains("description accepted"));
  EXPECT_THAT(log, Contains("graph start"));
  EXPECT_FALSE(FileExists(Peers("softest.log"))) << "no SpectraLab in Functional mode";
}

TEST_F(AnalysisRuns, SpectralFunctionalHandsTheSpectrumToTableCurveAfterThePause) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralFunctionalChecked));
  ASSERT_NO_FATAL_FAILURE(OpenBothPrograms());
  PressStart();
  ASSERT_THAT(LogWith("softest", "dde [Run]"), Contains("dde [Run]"));
  const DWORD analysed = ::GetTickCount();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  EXPECT_GE(::GetTickCount() - analysed, 2500u) << "the spectrum is copied after the 3-second pause";
  EXPECT_THAT(LogWith("softest", "copied spectrum 2049"), Contains("copied spectrum 2049"));
  const std::vector<std::string> log = LogWith("tc2ddemo", "graph start");
  const std::vector<std::string> rows = LinesStarting(log, "row ");
  ASSERT_GE(rows.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              ElementsAre("row Spectrum", "row Frequency (Hz)", "row Relative Amplitude ( dB )", HasSubstr("row  0 ")));
  EXPECT_THAT(log, Contains("loaded " + DatPath() + " lines 2052"));
  EXPECT_THAT(log, Contains("graph start"));
}

TEST_F(AnalysisRuns, AMissingSpectraLabIsReportedAndTheRunsSampleOpensInQuickLook) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::visualChecked, folder_.Program("absent\\softest.exe")));
  PressStart();
  const HWND search = WaitForWindowOf(sondral_->Id(), "#32770", 20000);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(WindowText(search), "Searching for SpectraLab");
  ::PostMessageA(search, WM_COMMAND, IDCANCEL, 0);
  WaitUntil([&] { return !::IsWindow(search); }, 10000);
  const HWND box = MessageBoxOf(sondral_->Id(), 20000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "File  SOFTEST.EXE  Not Found !");
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "TQuickLookForm", 500), nullptr) << "not before the run's sample exists";
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitForRunEnd()) << Diagnostics();
  EXPECT_EQ(MessageBoxOf(sondral_->Id(), 500), nullptr) << "one message, then the run goes on without SpectraLab";
  // The run's sample in Quick Look: the test sine of the run's rate, read back from the window.
  const HWND quickLook = WaitForWindowOf(sondral_->Id(), "TQuickLookForm", 20000);
  ASSERT_NE(quickLook, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(quickLook) != FALSE; }, 5000));
  EXPECT_EQ(WindowText(quickLook), "Quick Look - Sondral.wav");
  const auto shows = [&](const std::string& part) {
    for (const ControlInfo& child : DirectChildren(quickLook)) {
      if (child.className == "Static" && child.text.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitUntil([&] { return shows("Peak "); }, 30000)) << "its spectrum is computed";
  EXPECT_TRUE(shows("   Length " + std::to_string(sampleSize_ + 1) + " (")) << "the run's own sample";
  ::PostMessageA(quickLook, WM_CLOSE, 0, 0);
}

TEST_F(AnalysisRuns, AHungSpectraLabIsGivenUpAfterTheBoundWithAMessageAndTheRunEnds) {
  ::SetEnvironmentVariableA("SONDRAL_PEER_HANG", "1");  // inherited by the program and by the SpectraLab it starts
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralChecked));
  PressStart();
  ASSERT_THAT(LogWith("softest", "hanging"), Contains("hanging"));
  const DWORD hung = ::GetTickCount();
  const HWND box = MessageBoxOf(sondral_->Id(), 40000);
  ASSERT_NE(box, nullptr) << Diagnostics();
  const DWORD shownAfterMs = ::GetTickCount() - hung;
  EXPECT_GE(shownAfterMs, 19000u);
  EXPECT_LT(shownAfterMs, 30000u);
  EXPECT_EQ(MessageBoxText(box), "SpectraLab did not answer for 20 seconds: the sample was not fully handed over.");
  RecordProperty("message after ms", std::to_string(shownAfterMs));
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitForRunEnd(30000)) << Diagnostics();
  EXPECT_EQ(LinesStarting(LogLines(Peers("softest.log")), "dde "),
            std::vector<std::string>{"dde [Mode Post Processing]"});
}

// The cursor of the program in front, as the system shows it. Handles belong to the process that loaded them: the
// test compares them with the ones the same program showed before, not with its own.
HCURSOR ForegroundCursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return ::GetCursorInfo(&info) ? info.hCursor : nullptr;
}

// Real pointer motion over the bar, which brings the bar in front; then the cursor it shows there.
HCURSOR CursorOverBar(HWND bar, int x, int y, HCURSOR unlike = nullptr) {
  PointerTo(ScreenPointOf(bar, x, y));
  HCURSOR shown = nullptr;
  WaitUntil([&] { return ::GetForegroundWindow() == bar && (shown = ForegroundCursor()) != unlike; }, 2000);
  return shown;
}

TEST_F(AnalysisRuns, TheHourglassStaysOverTheBarThroughTheFollowUpPauseAndThePointersShapesReturnAfter) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralFunctionalChecked));
  const HCURSOR arrow = CursorOverBar(bar_, 100, 71);      // the frame
  const HCURSOR hand = CursorOverBar(bar_, 7, 36, arrow);  // a grip strip
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(hand, arrow) << "the hand over the grips";
  ASSERT_NO_FATAL_FAILURE(OpenBothPrograms());
  PressStart();
  // The run's three-second wait before its follow-up: the pointer moves over the bar meanwhile.
  ASSERT_THAT(LogWith("softest", "dde [Run]"), Contains("dde [Run]"));
  const HCURSOR busyOverFrame = CursorOverBar(bar_, 120, 70, arrow);
  const HCURSOR busyOverGrip = CursorOverBar(bar_, 221, 30, hand);
  EXPECT_EQ(WindowText(start_), "Record") << "still in the run's wait";
  EXPECT_NE(busyOverFrame, arrow) << "the movement did not bring the arrow back";
  EXPECT_EQ(busyOverGrip, busyOverFrame) << "one busy shape over every part";
  EXPECT_NE(busyOverGrip, hand);
  EXPECT_TRUE(WaitForRunEnd()) << Diagnostics();
  EXPECT_EQ(CursorOverBar(bar_, 5, 40, busyOverGrip), hand) << "after the run, the hand over the grip";
  EXPECT_EQ(CursorOverBar(bar_, 100, 71, hand), arrow) << "and the arrow over the frame";
}

// The hand-off as slower and less obliging programs meet it; its own ctest part, beside the analysis one.
class HandOff : public AnalysisRuns {};

// A close asked for while a run waits (here in its Spectral + Functional follow-up) lets the run finish its
// hand-off and follow-up, then the program exits and saves. Before, the close cut the follow-up silently.
TEST_F(HandOff, ACloseDuringARunLetsItsHandOffAndFollowUpCompleteThenExitsAndSaves) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralFunctionalChecked));
  ASSERT_NO_FATAL_FAILURE(OpenBothPrograms());
  PressStart();
  ASSERT_THAT(LogWith("softest", "dde [Run]"), Contains("dde [Run]"));
  const std::optional<DWORD> exitCode = sondral_->CloseAndWait(60000, 30000);
  sondral_.reset();
  EXPECT_EQ(exitCode, std::optional<DWORD>(0));
  EXPECT_THAT(LogLines(Peers("softest.log")), Contains("copied spectrum 2049"));
  const std::vector<std::string> fitted = LogLines(Peers("tc2ddemo.log"));
  EXPECT_THAT(fitted, Contains("loaded " + DatPath() + " lines 2052"));
  EXPECT_THAT(fitted, Contains("graph start"));
  EXPECT_TRUE(FileExists(folder_.Program("Sondral.bak"))) << "the settings were saved at the exit";
}

// START (Space) pressed while the Visual button waits for a SpectraLab that takes 4 s to show its first window: the
// whole run is refused (a beep), nothing is acquired or written, and the button's sequence goes on to its end.
TEST_F(HandOff, AStartWhileAViewButtonWaitsForASlowSpectraLabIsRefusedWhole) {
  ::SetEnvironmentVariableA("SONDRAL_PEER_START_MS", "4000");
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralChecked));
  Click(PanelControlCaptioned(bar_, "Visual     "), 5, 5);
  ASSERT_THAT(LogWith("softest", "starting"), Contains("starting"));
  PressStart();
  // The last key of the button's Alt+V, T: its sequence is over.
  const std::vector<std::string> log = LogWith("softest", "key up 84");
  ASSERT_THAT(log, Contains("key up 84")) << Diagnostics();
  EXPECT_THAT(log, Contains("opened Time Series"));
  EXPECT_THAT(LinesStarting(log, "dde "), IsEmpty());
  EXPECT_FALSE(FileExists(WavPath()));
  EXPECT_FALSE(FileExists(DatPath()));
  EXPECT_EQ(WindowText(start_), "START");
  // Nothing was left half-done: the next START runs whole.
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  EXPECT_EQ(LinesStarting(LogWith("softest", "analysed 4096 of 4097"), "dde ").size(), 5u);
}

// The mode is switched (Visual checked) while a Functional run waits for a fitting program that takes 3 s to start:
// the run still writes Sondral.dat and fits it, and nothing goes to SpectraLab; the bar keeps the new mode.
TEST_F(HandOff, AModeSwitchedDuringTheRunsWaitsLeavesItsHandOffAlone) {
  ::SetEnvironmentVariableA("SONDRAL_PEER_START_MS", "3000");
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::functionalChecked));
  const HWND visualRadio = PanelControlAt(bar_, "Button", 1, 2);
  ASSERT_NE(visualRadio, nullptr);
  PressStart();
  ASSERT_THAT(LogWith("tc2ddemo", "starting"), Contains("starting"));
  Click(visualRadio, 5, 5);
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageA(visualRadio, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
  EXPECT_FALSE(FileExists(WavPath())) << "the mode was switched before the sample was taken";
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  const std::vector<std::string> log = LogWith("tc2ddemo", "graph start");
  EXPECT_THAT(log, Contains("loaded " + DatPath() + " lines 4100"));
  EXPECT_THAT(log, Contains("graph start"));
  EXPECT_FALSE(FileExists(Peers("softest.log"))) << "nothing went to SpectraLab";
  EXPECT_EQ(::SendMessageA(visualRadio, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// A record with no mode checked, SpectraLab already running: a run brings no window forward and sends exactly the
// three Visual commands; at the exit the record is saved with no mode checked.
TEST_F(HandOff, ARecordWithNoModeRunsAsVisualWithoutBringingAWindowForwardAndIsSavedSo) {
  const std::string softest = "\"" + Peers("softest.exe") + "\"";
  ASSERT_GT(::WinExec(softest.c_str(), SW_SHOWNOACTIVATE), 31u);
  ASSERT_THAT(LogWith("softest", "started"), Contains("started"));
  ASSERT_NO_FATAL_FAILURE(StartWith([](SettingsRecord&) {}));
  const std::size_t before = LogLines(Peers("softest.log")).size();
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  const std::vector<std::string> log = LogWith("softest", "read " + WavPath() + " samples 4097 rate 23166");
  const std::vector<std::string> during(log.begin() + static_cast<std::ptrdiff_t>(std::min(before, log.size())),
                                        log.end());
  EXPECT_EQ(LinesStarting(during, "dde "), FileOpenCommands());
  EXPECT_THAT(during, Not(Contains("activated")));
  EXPECT_THAT(LinesStarting(during, "key "), IsEmpty());
  EXPECT_THAT(LinesStarting(during, "opened "), IsEmpty());
  EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
  sondral_.reset();
  const std::optional<SettingsRecord> saved = SavedRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->visualChecked + saved->spectralChecked + saved->functionalChecked + saved->spectralFunctionalChecked,
            0);
}

// SpectraLab taking 2 s over each DDE command, a Spectral run of N = 100000: all five commands arrive in order,
// the click at (110, 90) only once SpectraLab has taken the file-open command and read the file, nothing is lost
// and no message shows. (SpectraLab may take the FFT command before it takes the click from its input queue, as it
// takes posted messages before input.)
TEST_F(HandOff, ASlowSpectraLabGetsAllFiveCommandsInOrderAndTheClickAfterTheFileIsRead) {
  ::SetEnvironmentVariableA("SONDRAL_PEER_DDE_MS", "2000");
  sampleSize_ = 100000;
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralChecked));
  PressStart();
  ASSERT_TRUE(WaitForRunEnd(90000)) << Diagnostics();
  EXPECT_EQ(MessageBoxOf(sondral_->Id(), 0), nullptr);
  const std::vector<std::string> log = LogWith("softest", "analysed 65536 of 100001");
  std::vector<std::string> expected = FileOpenCommands();
  expected.insert(expected.end(), {"dde [FFT SIze 65536]", "dde [Run]"});
  EXPECT_EQ(LinesStarting(log, "dde "), expected);
  const auto read = std::find(log.begin(), log.end(), "read " + WavPath() + " samples 100001 rate 23166");
  EXPECT_NE(read, log.end());
  EXPECT_NE(std::find(read, log.end(), "click left 110,90"), log.end()) << "the click after the file was read";
  EXPECT_THAT(log, Contains("analysed 65536 of 100001"));
}

// The Spectral button with the spectrum in front reruns the analysis: "[Rewind]" and "[Run]" after the two mode
// commands, and SpectraLab analyses the sample again.
TEST_F(HandOff, SpectralButtonWithTheSpectrumInFrontRerunsTheAnalysis) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralChecked));
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  ASSERT_THAT(LogWith("softest", "analysed 4096 of 4097"), Contains("analysed 4096 of 4097"));
  // The first press brings the spectrum forward (the run's pre-run step only asked for it); a press made while
  // that sequence still runs is refused, so press until the rerun shows.
  std::vector<std::string> log;
  for (int press = 0; press < 6 && !Holds(log, "dde [Rewind]"); ++press) {
    Click(PanelControlCaptioned(bar_, "Spectral  "), 5, 5);
    log = LogWith("softest", "dde [Rewind]", 3000);
  }
  // The first run's "[Run]" is in the log already: wait for the rerun's.
  std::vector<std::string> commands;
  WaitUntil(
      [&] {
        commands = LinesStarting(LogLines(Peers("softest.log")), "dde ");
        return commands.size() >= 9;
      },
      10000);
  ASSERT_GE(commands.size(), 9u) << Diagnostics();
  EXPECT_EQ(std::vector<std::string>(commands.begin() + 5, commands.begin() + 9),
            (std::vector<std::string>{"dde [Mode Post Processing]", "dde [Trigger Off]", "dde [Rewind]", "dde [Run]"}));
  EXPECT_TRUE(WaitUntil(
      [this] {
        const std::vector<std::string> lines = LogLines(Peers("softest.log"));
        return std::count(lines.begin(), lines.end(), "analysed 4096 of 4097") >= 2;
      },
      20000));
}

// PeakFit (the personality titled "PeakFit v4") chosen in the menu: a Functional run starts it from its own path
// and loads Sondral.dat into it; TableCurve 2D is not started.
TEST_F(HandOff, FunctionalRunWithPeakFitLoadsSondralDatIntoPeakFit) {
  ASSERT_NO_FATAL_FAILURE(StartWith([](SettingsRecord& record) {
    record.functionalChecked = 1;
    record.tableCurveChecked = 0;
    record.peakFitChecked = 1;
  }));
  PressStart();
  ASSERT_TRUE(WaitForRunEnd()) << Diagnostics();
  const std::vector<std::string> log = LogWith("pf", "graph start");
  EXPECT_THAT(log, Contains("started PeakFit v4"));
  EXPECT_THAT(log, Contains("pressed open " + DatPath()));
  EXPECT_THAT(log, Contains("loaded " + DatPath() + " lines 4100"));
  EXPECT_THAT(log, Contains("description accepted"));
  EXPECT_THAT(log, Contains("graph start"));
  EXPECT_FALSE(FileExists(Peers("tc2ddemo.log"))) << "TableCurve 2D is neither searched for nor started";
}

}  // namespace
}  // namespace sondral::e2e
