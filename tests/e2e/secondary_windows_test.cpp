// The History window, the farewell splash and the About window of the real program.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/bar_windows.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/pictures/screenshot.h"

namespace sondral::e2e {

using pictures::CaptureWindow;
using pictures::LeaveOut;
using pictures::MatchesReference;
using pictures::Picture;
namespace {

// Share of pixels that may differ from a reference: a line of wrong text in the History window is about 1 %.
constexpr double pictureTolerance = 0.002;

TEST(FarewellSplash, ShowsAtExitKeepsASecondStartOutAndClosesAfterTenSeconds) {
  SondralFolder folder;
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  ::SetCursorPos(5, 1000);  // far from the splash, which any movement over it closes
  ::PostMessageA(bar, WM_CLOSE, 0, 0);
  HWND splash = nullptr;
  WaitUntil([&] { return (splash = sondral.FarewellSplash()) != nullptr; }, 10000);
  ASSERT_NE(splash, nullptr);
  const DWORD shownAt = ::GetTickCount();
  EXPECT_TRUE(WaitUntilPainted(splash));
  EXPECT_TRUE(MatchesReference(CaptureWindow(splash), "farewell_splash", pictureTolerance));
  EXPECT_TRUE(FileExists(folder.Program("Sondral.cfg"))) << "the settings are saved before the splash";
  EXPECT_FALSE(::IsWindowVisible(bar));
  RECT client{};
  ::GetClientRect(splash, &client);
  EXPECT_EQ(client.right, 322);
  EXPECT_EQ(client.bottom, 183);
  RECT rect{};
  ::GetWindowRect(splash, &rect);
  EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - 322) / 2);
  // A corner lies outside the scalloped outline: the region cut it away.
  EXPECT_EQ(::WindowFromPoint({rect.left + 2, rect.top + 2}) == splash, false);
  EXPECT_EQ(::WindowFromPoint({rect.left + 161, rect.top + 20}), splash);

  SondralProcess second(folder);
  EXPECT_EQ(second.WaitForExit(10000), std::optional<DWORD>(0));
  EXPECT_FALSE(::IsWindowVisible(bar)) << "a second start leaves a leaving instance alone";

  const DWORD seenFor = ::GetTickCount() - shownAt;
  WaitUntil([&] { return !::IsWindow(splash); }, seenFor < 25000 ? 25000 - seenFor : 0);
  const DWORD shownMs = ::GetTickCount() - shownAt;
  EXPECT_GE(shownMs, 9500u);
  EXPECT_LE(shownMs, 20000u) << "closes by itself (the bound is loose: a loaded machine runs Wine slowly)";
  EXPECT_EQ(sondral.WaitForExit(15000), std::optional<DWORD>(0));
}

TEST(FarewellSplash, ClosesAtTheFirstMouseMovement) {
  SondralFolder folder;
  SondralProcess sondral(folder);
  ASSERT_NE(sondral.WaitForBar(), nullptr);
  const DWORD start = ::GetTickCount();
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
  EXPECT_LT(::GetTickCount() - start, 8000u);
}

}  // namespace
}  // namespace sondral::e2e

namespace sondral::e2e {
namespace {

HWND OpenHistoryFromTheMenu(const SondralProcess& sondral, HWND bar) {
  const std::vector<ControlInfo> panels = DirectChildren(bar);
  ::PostMessageA(panels.front().hwnd, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  const HWND menu = WaitForWindowOf(sondral.Id(), "#32768");
  if (!menu) return nullptr;
  // From no selection, Up reaches Exit, a second Up (over the separator) About.
  for (WPARAM key : {VK_UP, VK_UP, VK_RETURN}) ::PostMessageA(menu, WM_KEYDOWN, key, 0);
  return WaitForWindowOf(sondral.Id(), "TForm4");
}

TEST(HistoryWindow, OpensFromTheMenuAndClosesOnAClickInItsText) {
  SondralFolder folder;
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  const HWND history = OpenHistoryFromTheMenu(sondral, bar);
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(WindowText(history), "Sondral Creating Deep History");
  RECT rect{};
  ::GetWindowRect(history, &rect);
  EXPECT_EQ(rect.left, 105);
  EXPECT_EQ(rect.top, 108);
  EXPECT_EQ(rect.right - rect.left, 681);
  EXPECT_EQ(rect.bottom - rect.top, 375);
  EXPECT_NE(::GetWindowLongA(history, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const std::vector<ControlInfo> memo = DirectChildren(history);
  ASSERT_EQ(memo.size(), 1u);
  char text[64] = {};
  ::SendMessageTimeoutA(memo[0].hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000,
                        nullptr);
  EXPECT_EQ(std::string(text).substr(0, 27), "   This program is provided");
  EXPECT_TRUE(::IsWindowUnicode(memo[0].hwnd)) << "its Russian lines must show whatever code page the system runs";

  // Meanwhile the notification-area icon's right button only shows the bar.
  ::PostMessageA(bar, WM_APP + 1, 1, WM_RBUTTONUP);
  EXPECT_EQ(WaitForWindowOf(sondral.Id(), "#32768", 500), nullptr);

  ::SetCursorPos(5, 1000);
  EXPECT_TRUE(WaitUntilPainted(history));
  EXPECT_TRUE(MatchesReference(CaptureWindow(history), "history", pictureTolerance));

  Click(memo[0].hwnd, 30, 200);
  WaitUntil([&] { return !::IsWindow(history); }, afterHideMs);
  EXPECT_FALSE(::IsWindow(history));
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace sondral::e2e

namespace sondral::e2e {
namespace {

// Whether the window has been cut to a region of its own.
bool HasRegion(HWND window) {
  win::GdiObject region(::CreateRectRgn(0, 0, 0, 0));
  return region && ::GetWindowRgn(window, static_cast<HRGN>(region.Get())) != ERROR;
}

// Posts a left click at a screen point to the window under it.
HWND ClickAt(POINT screen) {
  const HWND window = ::WindowFromPoint(screen);
  POINT local = screen;
  ::ScreenToClient(window, &local);
  Click(window, local.x, local.y);
  return window;
}

class AboutWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const HWND bar = sondral.WaitForBar();
    ASSERT_NE(bar, nullptr);
    about = OpenAbout(sondral.Id(), bar);
    ASSERT_NE(about, nullptr);
    ::GetWindowRect(about, &rect);
    ASSERT_TRUE(WaitUntil([&] { return HasRegion(about); }, 5000));
    EXPECT_TRUE(WaitUntilPainted(about));
  }
  void TearDown() override { EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0)); }

  SondralFolder folder;
  SondralProcess sondral{folder};
  HWND about = nullptr;
  RECT rect{};
};

TEST_F(AboutWindow, ShowsTheProgramsOwnVersion) {
  const std::string version = FileVersionOf(folder.Program("Sondral.exe"));
  ASSERT_FALSE(version.empty());
  std::vector<std::string> texts;
  for (const ControlInfo& label : PanelControls(about)) texts.push_back(label.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Build  " + version), texts.end()) << "Build  " << version;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sondral v.3.95"), texts.end());
}

TEST_F(AboutWindow, IsAnEllipseThatATextClickCloses) {
  EXPECT_EQ(WindowText(about), "About Sondral");
  EXPECT_EQ(rect.right - rect.left, 465);
  EXPECT_EQ(rect.bottom - rect.top, 256);
  EXPECT_NE(::WindowFromPoint({rect.left + 3, rect.top + 3}), about) << "a corner outside the ellipse";
  EXPECT_EQ(::GetAncestor(::WindowFromPoint({rect.left + 232, rect.top + 128}), GA_ROOT), about);
  char labelClass[64] = {};
  ::GetClassNameA(ClickAt({rect.left + 185, rect.top + 32}), labelClass, sizeof labelClass);  // the maker's name
  EXPECT_STREQ(labelClass, "TQuorinLabel");
  WaitUntil([&] { return !::IsWindow(about); }, afterHideMs);
  EXPECT_FALSE(::IsWindow(about));
}

// A control's rectangle in the coordinates of the window that holds it.
RECT RectIn(HWND window, HWND control) {
  RECT outer{};
  RECT inner{};
  ::GetWindowRect(window, &outer);
  ::GetWindowRect(control, &inner);
  ::OffsetRect(&inner, -outer.left, -outer.top);
  return inner;
}

TEST_F(AboutWindow, LooksAsItsReferencePicture) {
  ::SetCursorPos(5, 1000);
  EXPECT_TRUE(WaitUntilPainted(about));
  Picture picture = CaptureWindow(about);
  int changing = 0;
  for (const ControlInfo& label : PanelControls(about)) {
    // The memory figures change from run to run, the build number with every release.
    const bool memoryFigure = label.text.size() > 3 && label.text.compare(label.text.size() - 3, 3, " KB") == 0;
    if (memoryFigure || label.text.rfind("Build  ", 0) == 0) {
      LeaveOut(picture, RectIn(about, label.hwnd));
      ++changing;
    }
  }
  EXPECT_EQ(changing, 5) << "four memory figures and the build";
  EXPECT_TRUE(MatchesReference(picture, "about", pictureTolerance));
}

TEST_F(AboutWindow, APortraitClickCorrectsTheClockAndLeavesItOpen) {
  // Without a converter the clock chip cannot be read, which the clock correction reports.
  ClickAt({rect.left + 45 + 66, rect.top + 37 + 91});
  const HWND box = WaitForWindowOf(sondral.Id(), "#32770", 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "Clock Correction Read Error !");
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  WaitUntil([&] { return !::IsWindow(box); }, afterHideMs);
  // A close that the portrait click caused would have hidden the window by now (it goes only later).
  WaitUntil([&] { return !::IsWindowVisible(about); }, 300);
  EXPECT_TRUE(::IsWindow(about));
  EXPECT_TRUE(::IsWindowVisible(about));
  // The window goes on as before: a text click closes it.
  ClickAt({rect.left + 185, rect.top + 32});
  WaitUntil([&] { return !::IsWindow(about); }, afterHideMs);
  EXPECT_FALSE(::IsWindow(about));
}

}  // namespace
}  // namespace sondral::e2e
