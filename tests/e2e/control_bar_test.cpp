// The control bar as users see it, read back from its windows under Wine.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/bar_windows.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/pictures/screenshot.h"

namespace sondral::e2e {

using pictures::CaptureWindow;
using pictures::MatchesReference;
namespace {

struct Place {
  std::string className;
  std::string text;
  int left, top, width, height;
};

std::vector<Place> PlacesOf(const std::vector<ControlInfo>& controls) {
  std::vector<Place> places;
  for (const ControlInfo& c : controls) {
    places.push_back({c.className, c.text, static_cast<int>(c.rect.left), static_cast<int>(c.rect.top),
                      static_cast<int>(c.rect.right - c.rect.left), static_cast<int>(c.rect.bottom - c.rect.top)});
  }
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return std::tie(a.left, a.top) < std::tie(b.left, b.top); });
  return places;
}

std::string Describe(const std::vector<Place>& places) {
  std::string text;
  for (const Place& p : places) {
    text += p.className + " '" + p.text + "' " + std::to_string(p.left) + "," + std::to_string(p.top) + " " +
            std::to_string(p.width) + "x" + std::to_string(p.height) + "\n";
  }
  return text;
}

std::vector<HWND> PanelsByPosition(HWND bar) {
  std::vector<ControlInfo> panels = DirectChildren(bar);
  std::sort(panels.begin(), panels.end(), [](const ControlInfo& a, const ControlInfo& b) {
    return std::tie(a.rect.left, a.rect.top) < std::tie(b.rect.left, b.rect.top);
  });
  std::vector<HWND> handles;
  for (const ControlInfo& panel : panels) handles.push_back(panel.hwnd);
  return handles;  // Panel2, Panel4, Panel5, Panel6, Panel3 in either layout
}

class ControlBar : public ::testing::Test {
 protected:
  void Start() {
    sondral_.emplace(folder_);
    bar_ = sondral_->WaitForBar();
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override {
    if (sondral_) {
      if (HWND box = WaitForWindowOf(sondral_->Id(), "#32770", 0)) ::PostMessageA(box, WM_CLOSE, 0, 0);
      EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
    }
  }
  SIZE BarSize() const {
    RECT rect{};
    ::GetWindowRect(bar_, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
  }

  SondralFolder folder_;
  std::optional<SondralProcess> sondral_;
  HWND bar_ = nullptr;
};

TEST_F(ControlBar, TurnsBetweenItsTwoLayoutsAndBack) {
  Start();
  const std::vector<Place> horizontal{{"SondralPanel", "", 2, 2, 10, 68},
                                      {"SondralPanel", "", 12, 2, 68, 68},
                                      {"SondralPanel", "", 80, 2, 68, 68},
                                      {"SondralPanel", "", 148, 2, 68, 68},
                                      {"SondralPanel", "", 216, 2, 10, 68}};
  const std::vector<Place> vertical{{"SondralPanel", "", 2, 2, 68, 10},
                                    {"SondralPanel", "", 2, 12, 68, 68},
                                    {"SondralPanel", "", 2, 80, 68, 68},
                                    {"SondralPanel", "", 2, 148, 68, 68},
                                    {"SondralPanel", "", 2, 216, 68, 10}};
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(bar_))), Describe(horizontal));
  const HWND grip = PanelsByPosition(bar_).front();
  ::SendMessageA(grip, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(BarSize().cx, 72);
  EXPECT_EQ(BarSize().cy, 228);
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(bar_))), Describe(vertical));
  ::SendMessageA(PanelsByPosition(bar_).back(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(BarSize().cx, 228);
  EXPECT_EQ(BarSize().cy, 72);
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(bar_))), Describe(horizontal));
  RECT rect{};
  ::GetWindowRect(bar_, &rect);
  EXPECT_EQ(rect.left, 483) << "the top-left corner does not move";
  EXPECT_EQ(rect.top, 11);
}

TEST_F(ControlBar, EveryControlSitsInItsBlockWithItsCaption) {
  Start();
  const std::vector<HWND> panels = PanelsByPosition(bar_);
  ASSERT_EQ(panels.size(), 5u);
  const std::vector<Place> valueBlock{{"Edit", "23166", 3, 1, 62, 16},
                                      {"Edit", "65536", 3, 17, 62, 16},
                                      {"Edit", "6", 3, 33, 62, 16},
                                      {"Edit", "No ADC", 3, 49, 62, 18}};
  const std::vector<Place> analysisBlock{{"Button", "", 1, 2, 16, 17},
                                         {"Button", "", 1, 18, 16, 17},
                                         {"Button", "", 1, 34, 16, 17},
                                         {"Button", "", 1, 50, 16, 17},
                                         {"SondralSpeedButton", "Visual     ", 17, 2, 48, 16},
                                         {"SondralSpeedButton", "Spectral  ", 17, 18, 48, 16},
                                         {"SondralSpeedButton", "Function ", 17, 34, 48, 16},
                                         {"SondralSpeedButton", "SpecFun ", 17, 50, 48, 16}};
  const std::vector<Place> commandBlock{{"SondralSpeedButton", "", 3, 3, 20, 20},
                                        {"SondralSpeedButton", "START", 3, 44, 62, 22},
                                        {"SondralSpeedButton", "", 24, 3, 20, 20},
                                        {"SondralSpeedButton", "", 45, 3, 20, 20}};
  const HWND liveField = PanelControlAt(bar_, "Edit", 3, 49);
  WaitUntil([&] { return WindowText(liveField) != liveFieldDesignText; }, 5000);  // a live-input tick has run
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(panels[1]))), Describe(valueBlock));
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(panels[2]))), Describe(analysisBlock));
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(panels[3]))), Describe(commandBlock));
  const std::vector<ControlInfo> radios = DirectChildren(panels[2]);
  std::vector<bool> checked;
  for (const ControlInfo& c : radios) {
    if (c.className == "Button") checked.push_back(::SendMessageA(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
  }
  EXPECT_EQ(checked, (std::vector<bool>{false, true, false, false}));
}

TEST_F(ControlBar, ATypedSampleSizeOutOfRangeIsCorrectedAfterTheMessage) {
  Start();
  const HWND sizeField = DirectChildren(PanelsByPosition(bar_)[1])[1].hwnd;
  // Sent, not posted (the text must cross into the other process); the modal box keeps it from returning soon.
  ::SendMessageTimeoutA(sizeField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("-5"), SMTO_NORMAL, 300, nullptr);
  const HWND box = WaitForWindowOf(sondral_->Id(), "#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), " The Sample Size Must be Between 1 and 16777216");
  EXPECT_EQ(WindowText(box), "Sondral");
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  WaitUntil([&] { return WindowText(sizeField) == "1"; }, afterHideMs);  // corrected once the box has gone
  EXPECT_EQ(WindowText(sizeField), "1");
}

TEST_F(ControlBar, HidesToTheNotificationAreaAndComesBackFromIt) {
  Start();
  const std::vector<ControlInfo> commands = DirectChildren(PanelsByPosition(bar_)[3]);
  const auto hide = std::find_if(commands.begin(), commands.end(),
                                 [](const ControlInfo& c) { return c.rect.left == 24 && c.rect.top == 3; });
  ASSERT_NE(hide, commands.end());
  Click(hide->hwnd, 5, 5);
  WaitUntil([&] { return !::IsWindowVisible(bar_); }, 2000);
  EXPECT_FALSE(::IsWindowVisible(bar_));
  ::PostMessageA(bar_, WM_APP + 1, 1, WM_LBUTTONUP);  // what the shell sends for a click on the icon
  WaitUntil([&] { return ::IsWindowVisible(bar_) != FALSE; }, afterHideMs);  // shown once the hiding is over
  EXPECT_TRUE(::IsWindowVisible(bar_));
  RECT rect{};
  ::GetWindowRect(bar_, &rect);
  EXPECT_EQ(rect.left, 483);
}

TEST_F(ControlBar, TheRightButtonOnAGripOpensTheMenuAndTheLeftOneDoesNot) {
  Start();
  const HWND grip = PanelsByPosition(bar_).back();
  ::PostMessageA(grip, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(3, 3));
  ::PostMessageA(grip, WM_MBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "#32768", 500), nullptr);
  ::PostMessageA(grip, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  ::PostMessageA(grip, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
  ASSERT_NE(menuWindow, nullptr);
  ::PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
  WaitUntil([&] { return !::IsWindowVisible(menuWindow); }, 2000);
  EXPECT_FALSE(::IsWindowVisible(menuWindow));
  RECT rect{};
  ::GetWindowRect(bar_, &rect);
  EXPECT_EQ(rect.left, 483) << "no button but the left one moves the bar";
}

TEST_F(ControlBar, LooksAsItsReferencePicturesInBothLayoutsAndWithItsMenuOpen) {
  Start();
  ::SetCursorPos(5, 1000);                   // no hint, no hover
  ::PostMessageA(bar_, WM_MOUSEMOVE, 0, 0);  // the bar comes forward: both strips blue
  const HWND liveField = PanelControlAt(bar_, "Edit", 3, 49);
  EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == bar_ && WindowText(liveField) == "No ADC"; }, 5000))
      << "forward, with a live-input tick's text";
  EXPECT_TRUE(WaitUntilPainted(bar_));
  EXPECT_TRUE(MatchesReference(CaptureWindow(bar_), "bar_horizontal"));
  ::SendMessageA(PanelsByPosition(bar_).front(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_TRUE(WaitUntilPainted(bar_));
  EXPECT_TRUE(MatchesReference(CaptureWindow(bar_), "bar_vertical"));
  ::PostMessageA(PanelsByPosition(bar_).back(), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
  ASSERT_NE(menuWindow, nullptr);
  EXPECT_TRUE(WaitUntilPainted(menuWindow));
  EXPECT_TRUE(MatchesReference(CaptureWindow(menuWindow), "bar_menu"));
  ::PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace
}  // namespace sondral::e2e
