// While the About window is up, the bar takes no input from the pointer; once it has closed, the bar takes it again
// with the keyboard focus where it was. Driven with real input: posted clicks would reach a disabled window.
#include <gtest/gtest.h>

#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/real_input.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

constexpr DWORD nothingHappensMs = 1500;

// The control of the bar's thread that has the keyboard focus.
HWND FocusOf(HWND bar) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(bar, nullptr), &info);
  return info.hwndFocus;
}

int AboutWindowsOf(DWORD processId) {
  int count = 0;
  for (HWND window : TopLevelWindows("TAboutForm2", nullptr)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == processId && ::IsWindowVisible(window)) ++count;
  }
  return count;
}

POINT CentreOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class ModalAbout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test mode: a run needs no converter. Its Visual hand-off goes to our stand-in spectrum analyser.
    ASSERT_TRUE(
        ::CopyFileA((BinDirectory() + "\\peers\\softest.exe").c_str(), folder.Program("softest.exe").c_str(), FALSE));
    SettingsRecord record = BarRecord();
    record.testChecked = 1;
    record.sampleSize = 1024;
    ASSERT_TRUE(SetPathField(record.spectraLabPath, folder.Program("softest.exe").c_str()));
    ASSERT_TRUE(WriteBytes(folder.Program("Sondral.cfg"), FileImage(record)));
    sondral.emplace(folder);
    bar = sondral->WaitForBar();
    ASSERT_NE(bar, nullptr);
    start = PanelControlCaptioned(bar, "START");
    exitButton = PanelControlAt(bar, "SondralSpeedButton", 45, 3);
    aboutButton = PanelControlAt(bar, "SondralSpeedButton", 3, 3);
    averaging = PanelControlAt(bar, "Edit", 3, 33);
    ASSERT_TRUE(start && exitButton && aboutButton && averaging);
  }
  void TearDown() override {
    if (sondral) {
      EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
    }
    EndProgramsTitled("SpectraLab");
  }
  bool RunFinished() const { return WindowText(start) == "START" && FileExists(folder.Temp("Sondral.wav")); }

  SondralFolder folder;
  std::optional<SondralProcess> sondral;
  HWND bar = nullptr, start = nullptr, exitButton = nullptr, aboutButton = nullptr, averaging = nullptr;
};

TEST_F(ModalAbout, TheBarTakesNoClickWhileAboutIsUpAndEveryClickAfter) {
  PointerTo(CentreOf(averaging));  // the pointer over a field gives it the focus
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(bar) == averaging; }, 5000));
  ClickLeftAt(CentreOf(aboutButton));
  const HWND about = WaitForWindowOf(sondral->Id(), "TAboutForm2");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(::IsWindowEnabled(bar));

  ClickLeftAt(CentreOf(aboutButton));
  ClickLeftAt(CentreOf(start));
  ClickLeftAt(CentreOf(exitButton));
  DoubleClickLeftAt(ScreenPointOf(bar, 7, 36));  // the layout switch on the left grip
  WaitUntil([&] { return FileExists(folder.Temp("Sondral.wav")) || !::IsWindowVisible(bar); }, nothingHappensMs);
  EXPECT_EQ(AboutWindowsOf(sondral->Id()), 1) << "no second About window";
  EXPECT_FALSE(FileExists(folder.Temp("Sondral.wav"))) << "no run";
  EXPECT_TRUE(::IsWindowVisible(bar)) << "no exit";
  RECT rect{};
  ::GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.right - rect.left, 228) << "no layout switch";
  EXPECT_TRUE(::IsWindow(about));

  ClickLeftAt(ScreenPointOf(about, 185, 33));  // the maker's name closes the window
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(about); }, afterHideMs));
  EXPECT_TRUE(::IsWindowEnabled(bar));
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(bar) == averaging; }, 5000)) << "the focus is back in the field";

  ClickLeftAt(CentreOf(start));
  EXPECT_TRUE(WaitUntil([&] { return RunFinished(); }, 60000)) << "START runs again";
  ClickLeftAt(CentreOf(exitButton));
  EXPECT_TRUE(WaitUntil([&] { return sondral->FarewellSplash() != nullptr || !::IsWindow(bar); }, 20000))
      << "the exit button closes the bar again";
}

// Space starts a run from any window of the program, the About window included.
TEST_F(ModalAbout, SpaceStillStartsARunWhileAboutIsUp) {
  Click(aboutButton, 5, 5);
  const HWND about = WaitForWindowOf(sondral->Id(), "TAboutForm2");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == about; }, 5000));
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return RunFinished(); }, 60000));
}

}  // namespace
}  // namespace sondral::e2e
