// The bar's view buttons in the real program, driving the simulated spectrum analyser under Wine.
#include <gtest/gtest.h>

#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

std::vector<std::uint8_t> RecordWithSpectraLab(const std::string& spectraLabPath) {
  SettingsRecord record = BarRecord();
  EXPECT_TRUE(SetPathField(record.spectraLabPath, spectraLabPath.c_str()));
  return FileImage(record);
}

class AnalysisButtons : public ::testing::Test {
 protected:
  void Start(const std::string& spectraLabPath) {
    ASSERT_TRUE(WriteBytes(folder_.Program("Sondral.cfg"), RecordWithSpectraLab(spectraLabPath)));
    sondral_.emplace(folder_);
    bar_ = sondral_->WaitForBar();
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override {
    if (sondral_) {
      EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
    }
    EndProgramsOfClass("Softest");  // titled "SpectraLab - [Time Series]" while a plot is maximised
  }
  std::vector<std::string> PeerLogWith(const std::string& line) {
    return LogWith(folder_.Program("softest.log"), line, 10000);
  }

  SondralFolder folder_;
  std::optional<SondralProcess> sondral_;
  HWND bar_ = nullptr;
};

TEST_F(AnalysisButtons, VisualStartsSpectraLabClosesItsAboutWindowAndAsksForTheTimeSeries) {
  ASSERT_TRUE(
      ::CopyFileA((BinDirectory() + "\\peers\\softest.exe").c_str(), folder_.Program("softest.exe").c_str(), FALSE));
  Start(folder_.Program("softest.exe"));
  HWND visual = PanelControlCaptioned(bar_, "Visual     ");
  ASSERT_NE(visual, nullptr);
  Click(visual, 5, 5);
  const std::vector<std::string> log = PeerLogWith("opened Time Series");
  EXPECT_TRUE(Holds(log, "about closed"));
  EXPECT_TRUE(Holds(log, "opened Time Series"));
}

TEST_F(AnalysisButtons, AMissingSpectraLabIsSearchedForThenReported) {
  Start(folder_.Program("absent\\softest.exe"));
  Click(PanelControlCaptioned(bar_, "Visual     "), 5, 5);
  HWND search = nullptr;
  WaitUntil([&] { return (search = ::FindWindowA(nullptr, "Searching for SpectraLab")) != nullptr; }, 10000);
  ASSERT_NE(search, nullptr);
  ::PostMessageA(search, WM_COMMAND, IDCANCEL, 0);
  WaitUntil([&] { return !::IsWindow(search); }, 10000);
  HWND box = nullptr;
  WaitUntil([&] { return (box = ::FindWindowA("#32770", "Sondral")) != nullptr; }, 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "File  SOFTEST.EXE  Not Found !");
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, afterHideMs)) << "OK closes the message";
}

// The close asked for while the search dialog is up ends the view button's sequence: once the dialog is answered,
// no program is started (here: no "Not Found" for the path that was not found) and the program closes.
TEST_F(AnalysisButtons, ACloseDuringTheSearchStartsNothingAndCloses) {
  Start(folder_.Program("absent\\softest.exe"));
  Click(PanelControlCaptioned(bar_, "Visual     "), 5, 5);
  HWND search = nullptr;
  WaitUntil([&] { return (search = ::FindWindowA(nullptr, "Searching for SpectraLab")) != nullptr; }, 10000);
  ASSERT_NE(search, nullptr);
  ::PostMessageA(bar_, WM_CLOSE, 0, 0);
  ::PostMessageA(search, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return sondral_->FarewellSplash() != nullptr; }, 10000)) << "the close goes on";
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "#32770", 0), nullptr) << "no message";
  EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
  sondral_.reset();
}

// START with the sound card chosen, then a close while the recording is prepared (the pre-run step searches for
// SpectraLab): the recording does not begin, nothing is started or written, and the program closes at once
// instead of after the whole recording (95 s for this N).
TEST_F(AnalysisButtons, ACloseWhileARecordingIsPreparedRecordsNothing) {
  SettingsRecord record = BarRecord();
  EXPECT_TRUE(SetPathField(record.spectraLabPath, folder_.Program("absent\\softest.exe").c_str()));
  record.soundSource = 1;
  record.soundRateIndex = 5;  // 44100 Hz
  record.sampleSize = 1 << 22;
  ASSERT_TRUE(WriteBytes(folder_.Program("Sondral.cfg"), FileImage(record)));
  const std::vector<std::uint8_t> earlier{'R', 'I', 'F', 'F', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  ASSERT_TRUE(WriteBytes(folder_.Temp("Sondral.wav"), earlier));
  sondral_.emplace(folder_);
  bar_ = sondral_->WaitForBar();
  ASSERT_NE(bar_, nullptr);
  ::PostMessageA(bar_, WM_KEYDOWN, VK_SPACE, 0);
  HWND search = nullptr;
  WaitUntil([&] { return (search = ::FindWindowA(nullptr, "Searching for SpectraLab")) != nullptr; }, 10000);
  ASSERT_NE(search, nullptr);
  ::PostMessageA(bar_, WM_CLOSE, 0, 0);
  ::PostMessageA(search, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return sondral_->FarewellSplash() != nullptr; }, 10000))
      << "the close goes on; START shows " << WindowText(PanelControlAt(bar_, "SondralSpeedButton", 3, 44));
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "#32770", 0), nullptr) << "no message";
  EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
  sondral_.reset();
  EXPECT_EQ(ReadBytes(folder_.Temp("Sondral.wav")), std::optional<std::vector<std::uint8_t>>(earlier));
  EXPECT_FALSE(FileExists(folder_.Temp("Sondral.dat")));
}

}  // namespace
}  // namespace sondral::e2e
