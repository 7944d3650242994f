// Start-up, exit and the settings file of the real program under Wine.
#include <gtest/gtest.h>

#include "tests/e2e/bar_record.h"
#include "tests/e2e/sondral_process.h"

namespace sondral::e2e {
namespace {

// Builds a settings file image from the BarRecord defaults with a chosen position and layout flag,
// visual unchecked and spectral checked, for writing as Sondral.cfg or Sondral.bak before a start.
std::vector<std::uint8_t> RecordFile(std::int32_t left, std::int32_t top, std::uint8_t horizontal) {
  SettingsRecord record = BarRecord();
  record.windowLeft = left;
  record.windowTop = top;
  record.horizontal = horizontal;
  record.visualChecked = 0;
  record.spectralChecked = 1;
  return FileImage(record);
}

// The rect starts zeroed, so a failed GetWindowRect yields all zeros and fails the position checks
// instead of leaving indeterminate values.
RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// Each test gets a fresh SondralFolder, so no Sondral.cfg or Sondral.bak exists unless the test
// writes one.
class Startup : public ::testing::Test {
 protected:
  SondralFolder folder;
};

// With no configuration file the program starts from its defaults; the values checked are those
// defaults as written at exit, and no backup appears because no earlier file existed to keep.
TEST_F(Startup, AFirstStartThenExitWritesTheConfigurationAndNoBackup) {
  SondralProcess sondral(folder);
  ASSERT_NE(sondral.WaitForBar(), nullptr);
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
  const auto cfg = ReadBytes(folder.Program("Sondral.cfg"));
  ASSERT_TRUE(cfg);
  // The file must hold exactly one settings record, no more and no less.
  EXPECT_EQ(cfg->size(), settingsRecordSize);
  EXPECT_FALSE(FileExists(folder.Program("Sondral.bak")));
  const std::optional<SettingsRecord> saved = FromImage(*cfg);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->windowLeft, 483);
  EXPECT_EQ(saved->windowTop, 11);
  EXPECT_EQ(saved->horizontal, 1);
  EXPECT_EQ(saved->sampleSize, 65536);
  EXPECT_EQ(saved->averaging, 6);
  EXPECT_EQ(saved->samplingFrequency, 23166);
  EXPECT_EQ(saved->spectralChecked, 1);
  EXPECT_EQ(saved->port378Checked, 1);
  EXPECT_EQ(saved->memoryCheckChecked, 1);
}

// The second run moves the bar before closing, so its Sondral.cfg differs from the first; the
// backup must then equal the first run's bytes exactly.
TEST_F(Startup, ASecondExitKeepsThePreviousConfigurationAsTheBackup) {
  std::vector<std::uint8_t> first;
  {
    SondralProcess sondral(folder);
    ASSERT_NE(sondral.WaitForBar(), nullptr);
    ASSERT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
    // Read inside the block so the first process has ended and its SondralProcess is gone before
    // the second one starts on the same folder.
    first = ReadBytes(folder.Program("Sondral.cfg")).value_or(std::vector<std::uint8_t>{});
  }
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  ::SetWindowPos(bar, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
  EXPECT_EQ(ReadBytes(folder.Program("Sondral.bak")), first);
  const auto cfg = ReadBytes(folder.Program("Sondral.cfg"));
  ASSERT_TRUE(cfg);
  const std::optional<SettingsRecord> saved = FromImage(*cfg);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->windowLeft, 400);
  EXPECT_EQ(saved->windowTop, 300);
}

// The second start on the same folder should end with code 0 within 10 s, leaving one bar among
// all processes and making the hidden one visible again.
TEST_F(Startup, ASecondStartHandsOverAndLeavesOneBar) {
  SondralProcess first(folder);
  const HWND bar = first.WaitForBar();
  ASSERT_NE(bar, nullptr);
  ::ShowWindow(bar, SW_HIDE);  // as " Hide " leaves it
  SondralProcess second(folder);
  EXPECT_EQ(second.WaitForExit(10000), std::optional<DWORD>(0));
  EXPECT_EQ(TopLevelWindows("TSondralForm1", "SondralForm1").size(), 1u);
  EXPECT_TRUE(::IsWindowVisible(bar)) << "the second start shows the hidden bar";
  EXPECT_EQ(first.CloseAndWait(), std::optional<DWORD>(0));
}

TEST_F(Startup, TheBarIsABorderlessTopmostStripWithNoTaskbarButton) {
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  // 228 by 72 at 483,11: the default layout and position, the same ones the first test finds
  // saved.
  const RECT rect = WindowRect(bar);
  EXPECT_EQ(rect.left, 483);
  EXPECT_EQ(rect.top, 11);
  EXPECT_EQ(rect.right - rect.left, 228);
  EXPECT_EQ(rect.bottom - rect.top, 72);
  const LONG style = ::GetWindowLongA(bar, GWL_STYLE);
  const LONG exStyle = ::GetWindowLongA(bar, GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0);
  EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
  EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
  // Owned by the application's hidden window, a tool window: no taskbar button for either.
  const HWND owner = ::GetWindow(bar, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  // Compared for equality, not as a bit test: the owner's extended style must be WS_EX_TOOLWINDOW
  // and nothing else.
  EXPECT_EQ(::GetWindowLongA(owner, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
  EXPECT_FALSE(::IsWindowVisible(owner));
  char title[64] = {};
  ::GetWindowTextA(owner, title, sizeof title);
  EXPECT_STREQ(title, "Sondral");
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
}

TEST_F(Startup, ADamagedConfigurationWithAGoodBackupStartsFromTheBackup) {
  // 423 bytes, all of value 1, stand for a damaged configuration; a bar at 300,200 shows the
  // program read the backup instead.
  ASSERT_TRUE(WriteBytes(folder.Program("Sondral.cfg"), std::vector<std::uint8_t>(423, 1)));
  ASSERT_TRUE(WriteBytes(folder.Program("Sondral.bak"), RecordFile(300, 200, 1)));
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  const RECT rect = WindowRect(bar);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 200);
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
}

TEST_F(Startup, TheSavedLayoutAndAnUnreachablePositionAreRestoredSoundly) {
  // A layout flag of 0 swaps the bar's size to 72 by 228, and -4000,9000 lies off the screen, so
  // the bar should sit at the work area's bottom-left corner.
  ASSERT_TRUE(WriteBytes(folder.Program("Sondral.cfg"), RecordFile(-4000, 9000, 0)));
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  const RECT rect = WindowRect(bar);
  EXPECT_EQ(rect.right - rect.left, 72);
  EXPECT_EQ(rect.bottom - rect.top, 228);
  RECT workArea{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  EXPECT_EQ(rect.left, workArea.left);
  EXPECT_EQ(rect.bottom, workArea.bottom);
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace sondral::e2e
