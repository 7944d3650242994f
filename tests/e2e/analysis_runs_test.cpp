// START in the real program in each analysis mode, with the simulated outside programs installed where Sondral.cfg
// says: what reached them, as their logs tell, and that the bar comes back whatever they do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using ::testing::Not;

constexpr std::int32_t sampleSize = 4096;
constexpr DWORD runTimeoutMs = 60000;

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
    for (const char* title : peerTitles) EndProgramsTitled(title);
    // A blank in the folder: the program must quote the path when it starts them.
    ASSERT_TRUE(::CreateDirectoryA(Peers("").c_str(), nullptr));
    for (const char* name : {"softest.exe", "tc2ddemo.exe"}) {
      ASSERT_TRUE(::CopyFileA((BinDirectory() + "\\peers\\" + name).c_str(), Peers(name).c_str(), FALSE)) << name;
    }
  }
  void TearDown() override {
    if (sondral_) {
      EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
    }
    // What reached the peers, in the XML report (--gtest_output=xml) for whoever reviews a run.
    for (const char* peer : {"softest.log", "tc2ddemo.log"}) RecordProperty(peer, Excerpt(LogLines(Peers(peer))));
    for (const char* title : peerTitles) EndProgramsTitled(title);
    ::SetEnvironmentVariableA("SONDRAL_PEER_HANG", nullptr);
  }

  std::string Peers(const std::string& name) const { return folder_.Program("Peer Programs\\" + name); }
  std::string WavPath() const { return folder_.Temp("Sondral.wav"); }
  std::string DatPath() const { return folder_.Temp("Sondral.dat"); }

  // Starts the program in this mode, on the test signal, with the stand-ins as its analysis programs.
  void Start(std::uint8_t SettingsRecord::*mode, const std::string& spectraLabPath) {
    SettingsRecord record = BarRecord();
    record.visualChecked = 0;
    record.*mode = 1;
    record.sampleSize = sampleSize;
    record.testChecked = 1;
    record.fittingChecked = 1;
    record.memoryCheckChecked = 1;
    ASSERT_TRUE(SetPathField(record.spectraLabPath, spectraLabPath.c_str()));
    ASSERT_TRUE(SetPathField(record.tableCurvePath, Peers("tc2ddemo.exe").c_str()));
    ASSERT_TRUE(WriteBytes(folder_.Program("Sondral.cfg"), FileImage(record)));
    sondral_.emplace(folder_);
    bar_ = sondral_->WaitForBar();
    ASSERT_NE(bar_, nullptr);
    WaitUntil([this] { return (start_ = PanelControlCaptioned(bar_, "START")) != nullptr; }, 5000);
    ASSERT_NE(start_, nullptr);
  }
  void Start(std::uint8_t SettingsRecord::*mode) { Start(mode, Peers("softest.exe")); }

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

  bool SampleWritten() const { return FileSize(WavPath()) == 44u + (sampleSize + 1u) * 2u; }

  // True once Sondral.wav is complete and START shows again: the hand-off and its follow-up are over.
  bool WaitForRunEnd(DWORD timeoutMs = runTimeoutMs) const {
    return WaitUntil([this] { return SampleWritten() && WindowText(start_) == "START"; }, timeoutMs);
  }

  // The peer's log once it holds the line (or after the time is up).
  std::vector<std::string> LogWith(const std::string& peer, const std::string& line) const {
    return e2e::LogWith(Peers(peer + ".log"), line, 20000);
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

  static constexpr const char* peerTitles[] = {"SpectraLab", "TableCurve 2D v5"};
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
  EXPECT_TRUE(shows("   Length " + std::to_string(sampleSize + 1) + " (")) << "the run's own sample";
  ::PostMessageA(quickLook, WM_CLOSE, 0, 0);
}

TEST_F(AnalysisRuns, AHungSpectraLabHoldsTheRunOnlyForTheBoundedWaits) {
  ::SetEnvironmentVariableA("SONDRAL_PEER_HANG", "1");  // inherited by the program and by the SpectraLab it starts
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralChecked));
  PressStart();
  ASSERT_THAT(LogWith("softest", "hanging"), Contains("hanging"));
  const DWORD hung = ::GetTickCount();
  EXPECT_TRUE(WaitForRunEnd(30000)) << Diagnostics();
  EXPECT_LT(::GetTickCount() - hung, 30000u);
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

TEST_F(AnalysisRuns, ClosingDuringTheFollowUpPauseEndsTheRunWithoutTouchingThePeers) {
  ASSERT_NO_FATAL_FAILURE(Start(&SettingsRecord::spectralFunctionalChecked));
  ASSERT_NO_FATAL_FAILURE(OpenBothPrograms());
  PressStart();
  ASSERT_THAT(LogWith("softest", "dde [Run]"), Contains("dde [Run]"));
  const std::size_t linesAtClose = LogLines(Peers("softest.log")).size();
  const std::optional<DWORD> exitCode = sondral_->CloseAndWait();
  sondral_.reset();
  EXPECT_EQ(exitCode, std::optional<DWORD>(0));
  const std::vector<std::string> log = LogLines(Peers("softest.log"));
  const std::vector<std::string> after(log.begin() + static_cast<std::ptrdiff_t>(std::min(linesAtClose, log.size())),
                                       log.end());
  EXPECT_THAT(after, Not(Contains(HasSubstr("key "))));
  EXPECT_THAT(after, Not(Contains(HasSubstr("click "))));
  EXPECT_THAT(log, Not(Contains(HasSubstr("copied"))));
  EXPECT_THAT(LogLines(Peers("tc2ddemo.log")), Not(Contains(HasSubstr("row "))));
}

}  // namespace
}  // namespace sondral::e2e
