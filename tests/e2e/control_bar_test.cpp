// The control bar as users see it, read back from its windows under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/dropped_files.h"
#include "tests/e2e/real_input.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/fakes/test_sine_file.h"
#include "tests/pictures/screenshot.h"

namespace sondral::e2e {

using pictures::CaptureWindow;
using pictures::MatchesReference;
namespace {

// A control's class, text and place as plain values, so a whole block can be compared as one
// string.
struct Place {
  std::string className;
  std::string text;
  int left, top, width, height;
};

// Sorting by left, then top, gives a fixed order whatever order the enumeration returned; two
// controls at the same corner keep no set order between them.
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

// One line per control, such as "Edit '23166' 3,1 62x16", so a failed comparison prints every
// control of the block at once.
std::string Describe(const std::vector<Place>& places) {
  std::string text;
  for (const Place& p : places) {
    text += p.className + " '" + p.text + "' " + std::to_string(p.left) + "," + std::to_string(p.top) + " " +
            std::to_string(p.width) + "x" + std::to_string(p.height) + "\n";
  }
  return text;
}

// Ordered by top-left corner, the panels run left to right in the horizontal layout and top to
// bottom in the vertical one, so the first and last are the two grips either way.
std::vector<HWND> PanelsByPosition(HWND bar) {
  std::vector<ControlInfo> panels = DirectChildren(bar);
  std::sort(panels.begin(), panels.end(), [](const ControlInfo& a, const ControlInfo& b) {
    return std::tie(a.rect.left, a.rect.top) < std::tie(b.rect.left, b.rect.top);
  });
  std::vector<HWND> handles;
  for (const ControlInfo& panel : panels) handles.push_back(panel.hwnd);
  return handles;  // Panel2, Panel4, Panel5, Panel6, Panel3 in either layout
}

// The program starts only when a test calls Start, so a test can first write settings into
// folder_.
class ControlBar : public ::testing::Test {
 protected:
  // Starts the program in folder_ and waits for its bar window; a null bar fails the test.
  void Start() {
    sondral_.emplace(folder_);
    bar_ = sondral_->WaitForBar();
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override {
    if (sondral_) {
      // Any message box the test left open is looked for with a zero timeout and closed; then the
      // program must close and exit with code 0.
      if (HWND box = WaitForWindowOf(sondral_->Id(), "#32770", 0)) ::PostMessageA(box, WM_CLOSE, 0, 0);
      EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
    }
  }
  // The bar's outer size in screen pixels, frame included.
  SIZE BarSize() const {
    RECT rect{};
    ::GetWindowRect(bar_, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
  }

  SondralFolder folder_;
  std::optional<SondralProcess> sondral_;
  HWND bar_ = nullptr;
};

// A double-click on a grip turns the layout; the bar's size swaps between 228x72 and 72x228 while
// its top-left corner stays at the record's 483,11.
TEST_F(ControlBar, TurnsBetweenItsTwoLayoutsAndBack) {
  Start();
  // A 10-pixel grip at each end and three 68-pixel blocks between them: the last grip ends at 216
  // + 10 = 226, and the 2-pixel margin makes the 228 checked below.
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
  // Sent rather than posted, so the handler has run by the time the size is read.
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

// The values come from the start record: 23166, 65536 and averaging 6. The live field reads No ADC
// once a live-input tick has replaced its design text.
TEST_F(ControlBar, EveryControlSitsInItsBlockWithItsCaption) {
  Start();
  const std::vector<HWND> panels = PanelsByPosition(bar_);
  // Two grips and three blocks; indexes 1 to 3 below are the value, analysis and command blocks.
  ASSERT_EQ(panels.size(), 5u);
  const std::vector<Place> valueBlock{{"Edit", "23166", 3, 1, 62, 16},
                                      {"Edit", "65536", 3, 17, 62, 16},
                                      {"Edit", "6", 3, 33, 62, 16},
                                      {"Edit", "No ADC", 3, 49, 62, 18}};
  // The radio buttons sit at x 1 and the speed buttons at x 17, so after the sort all four radios
  // come before the buttons.
  const std::vector<Place> analysisBlock{{"Button", "", 1, 2, 16, 17},
                                         {"Button", "", 1, 18, 16, 17},
                                         {"Button", "", 1, 34, 16, 17},
                                         {"Button", "", 1, 50, 16, 17},
                                         {"SondralSpeedButton", "Visual     ", 17, 2, 48, 16},
                                         {"SondralSpeedButton", "Spectral  ", 17, 18, 48, 16},
                                         {"SondralSpeedButton", "Function ", 17, 34, 48, 16},
                                         {"SondralSpeedButton", "SpecFun ", 17, 50, 48, 16}};
  // Sorted by left, then top, START at 3,44 falls between the button at 3,3 and the one at 24,3.
  const std::vector<Place> commandBlock{{"SondralSpeedButton", "", 3, 3, 20, 20},
                                        {"SondralSpeedButton", "START", 3, 44, 62, 22},
                                        {"SondralSpeedButton", "", 24, 3, 20, 20},
                                        {"SondralSpeedButton", "", 45, 3, 20, 20}};
  const HWND liveField = PanelControlAt(bar_, "Edit", 3, 49);
  WaitUntil([&] { return WindowText(liveField) != liveFieldDesignText; }, 5000);  // a live-input tick has run
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(panels[1]))), Describe(valueBlock));
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(panels[2]))), Describe(analysisBlock));
  EXPECT_EQ(Describe(PlacesOf(DirectChildren(panels[3]))), Describe(commandBlock));
  // Only Button-class children are taken, in enumeration order and not sorted; exactly the second
  // of the four must be checked.
  const std::vector<ControlInfo> radios = DirectChildren(panels[2]);
  std::vector<bool> checked;
  for (const ControlInfo& c : radios) {
    if (c.className == "Button") checked.push_back(::SendMessageA(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
  }
  EXPECT_EQ(checked, (std::vector<bool>{false, true, false, false}));
}

// A sample size below 1 brings up a box naming the range, and the field takes the value 1 only
// after OK.
TEST_F(ControlBar, ATypedSampleSizeOutOfRangeIsCorrectedAfterTheMessage) {
  Start();
  // The sample-size field is the second child of the value block in enumeration order.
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

// The button at 24,3 on the command block hides the bar. A WM_APP+1 message with lParam
// WM_LBUTTONUP, posted here in place of the shell, brings it back at the same place.
TEST_F(ControlBar, HidesToTheNotificationAreaAndComesBackFromIt) {
  Start();
  const std::vector<ControlInfo> commands = DirectChildren(PanelsByPosition(bar_)[3]);
  // Found by its place, because the three top buttons of the command block have no caption.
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

// A middle click on the grip must open no menu within half a second. A right click must open one,
// Escape must close it, and the bar must not move.
TEST_F(ControlBar, TheRightButtonOnAGripOpensTheMenuAndTheLeftOneDoesNot) {
  Start();
  const HWND grip = PanelsByPosition(bar_).back();
  ::PostMessageA(grip, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(3, 3));
  ::PostMessageA(grip, WM_MBUTTONUP, 0, MAKELPARAM(3, 3));
  // #32768 is the system class of popup menu windows.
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

// The bar's top-left corner on the screen.
POINT BarCorner(HWND bar) {
  RECT rect{};
  ::GetWindowRect(bar, &rect);
  return {rect.left, rect.top};
}

// A mouse button's press and release flags for the real input, and whether dragging with it must
// carry the bar.
struct GripDrag {
  const char* name;
  DWORD down, up;
  bool moves;
};

// Real pointer motion, so a button that wrongly started the moving loop would carry the bar along.
TEST_F(ControlBar, OnlyTheLeftButtonDragsTheBarByItsGripAndTheRightOneOpensTheMenu) {
  Start();
  const GripDrag drags[] = {{"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, false},
                            {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false},
                            {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true}};
  for (const GripDrag& drag : drags) {
    SCOPED_TRACE(drag.name);
    const POINT before = BarCorner(bar_);
    // 221,36 lies on the right grip of the horizontal layout, whose panel spans x 216 to 226.
    const POINT grip = ScreenPointOf(bar_, 221, 36);
    PointerTo(grip);
    PressButton(drag.down);
    // The pointer moves 40 left and 30 down with the button held, so a drag that moves the bar
    // moves its corner by the same amount.
    PointerTo({grip.x - 40, grip.y + 30});
    const POINT moved{before.x - 40, before.y + 30};
    // The long wait is used only where movement is expected; for the other buttons, the short wait
    // gives a wrong move time to show.
    WaitUntil([&] { return BarCorner(bar_).x == moved.x; }, drag.moves ? 5000 : 500);
    const POINT held = BarCorner(bar_);  // while the button is still down
    EXPECT_EQ(held.x, drag.moves ? moved.x : before.x);
    EXPECT_EQ(held.y, drag.moves ? moved.y : before.y);
    const bool right = drag.down == MOUSEEVENTF_RIGHTDOWN;
    if (right) PointerTo(grip);  // released over the grip, the right button opens the menu there
    ReleaseButton(drag.up);
    // Only the right button is given time for its menu; for middle and left, 300 ms are waited for
    // a menu that must not come.
    const HWND menu = WaitForWindowOf(sondral_->Id(), "#32768", right ? 5000 : 300);
    EXPECT_EQ(menu != nullptr, right);
    if (menu) {
      PressKey(VK_ESCAPE);
      WaitUntil([&] { return !::IsWindowVisible(menu); }, 2000);
    }
    EXPECT_EQ(BarCorner(bar_).x, held.x) << "the release does not move it either";
  }
}

// A right press on the sample-size field doubles the value and a left press halves it, once at the
// press and again while the button is held.
TEST_F(ControlBar, PressAndHoldStepsAtOnceThenWhileHeldAndStopsAtTheRelease) {
  Start();
  const HWND sizeField = PanelControlAt(bar_, "Edit", 3, 17);
  ASSERT_NE(sizeField, nullptr);
  // atoll gives 0 for text that is not a number, which fails the checks below instead of throwing.
  const auto value = [&] { return std::atoll(WindowText(sizeField).c_str()); };
  ASSERT_EQ(value(), 65536);
  PointerTo(ScreenPointOf(sizeField, 30, 8));
  PressButton(MOUSEEVENTF_RIGHTDOWN);
  EXPECT_TRUE(WaitUntil([&] { return value() != 65536; }, 2000));
  EXPECT_EQ(value(), 131072) << "one step at the press, before any tick";
  // 524288 is 65536 doubled three times, so at least two steps came after the one at the press.
  EXPECT_TRUE(WaitUntil([&] { return value() >= 524288; }, 5000)) << "more steps while the button is held";
  ReleaseButton(MOUSEEVENTF_RIGHTUP);
  const long long released = value();
  // One doubling after the release is tolerated; going past twice the released value within 700 ms
  // fails.
  EXPECT_FALSE(WaitUntil([&] { return value() > released * 2; }, 700)) << "stepping ends at the release";
  const long long settled = value();
  // After that, the value must stay the same for another 700 ms.
  EXPECT_FALSE(WaitUntil([&] { return value() != settled; }, 700));

  // Held with the left button and released far from the field: halving stops there too.
  PressButton(MOUSEEVENTF_LEFTDOWN);
  // The pointer is still over the field from the right press, so the left press halves the value
  // at once.
  EXPECT_TRUE(WaitUntil([&] { return value() == settled / 2; }, 2000));
  PointerTo({5, 1000});
  // With the pointer far off the field and the button still held, at least two more halvings (down
  // to settled / 8) show that the stepping goes on.
  EXPECT_TRUE(WaitUntil([&] { return value() <= settled / 8; }, 5000));
  ReleaseButton(MOUSEEVENTF_LEFTUP);
  const long long releasedOutside = value();
  // As with the right button, one halving after the release is tolerated and a second is not.
  EXPECT_FALSE(WaitUntil([&] { return value() < releasedOutside / 2; }, 700));
  const long long settledOutside = value();
  EXPECT_FALSE(WaitUntil([&] { return value() != settledOutside; }, 700));
}

// Reads what the screen shows at that point of the window, not what the window drew, so a window
// covering the bar would be read instead.
COLORREF ScreenPixel(HWND window, int x, int y) {
  const POINT p = ScreenPointOf(window, x, y);
  HDC screen = ::GetDC(nullptr);
  const COLORREF colour = ::GetPixel(screen, p.x, p.y);
  ::ReleaseDC(nullptr, screen);
  return colour;
}

// 7,36 and 221,36 lie in the left and right grips of the horizontal layout, whose panels span x 2
// to 12 and 216 to 226.
TEST_F(ControlBar, BothStripsAreBlueWhileTheProgramIsActiveAndGreyWhileNot) {
  Start();
  PointerTo(ScreenPointOf(bar_, 100, 71));  // the bar's frame: the bar comes forward
  const auto strips = [&] { return std::make_pair(ScreenPixel(bar_, 7, 36), ScreenPixel(bar_, 221, 36)); };
  const auto both = [](COLORREF colour) { return std::make_pair(colour, colour); };
  EXPECT_TRUE(WaitUntil([&] { return strips() == both(RGB(0, 0, 255)); }, 5000));
  // Another program's window takes the activation: a window of this test program, away from the bar.
  const HWND other = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other program", WS_POPUP | WS_VISIBLE, 10, 300, 120,
                                       60, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  ::SetForegroundWindow(other);
  // A topmost popup of this test process, made foreground, must turn both strips grey
  // (128,128,128).
  EXPECT_TRUE(WaitUntil([&] { return strips() == both(RGB(128, 128, 128)); }, 5000));
  // Pointing at the bottom frame again, one pixel above the first point, must bring the bar
  // forward and turn both strips blue.
  PointerTo(ScreenPointOf(bar_, 100, 70));
  EXPECT_TRUE(WaitUntil([&] { return strips() == both(RGB(0, 0, 255)); }, 5000)) << "the right strip too";
  ::DestroyWindow(other);
}

// A typed 1024 is replaced, so the reset to 65536 can be seen.
TEST_F(ControlBar, ADoubleClickOnTheValueBlockBetweenItsFieldsResetsTheSampleSize) {
  Start();
  const HWND sizeField = PanelControlAt(bar_, "Edit", 3, 17);
  ASSERT_NE(sizeField, nullptr);
  ::SendMessageTimeoutA(sizeField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1024"), SMTO_NORMAL, 2000, nullptr);
  ASSERT_EQ(WindowText(sizeField), "1024");
  // In bar coordinates, the value block starts at 12,2. 66 pixels into it is past the fields,
  // which end at 65 on the panel but inside the 68-pixel panel, so the double-click lands on the
  // block and not on a field.
  DoubleClickLeftAt(ScreenPointOf(bar_, 12 + 66, 2 + 30));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(sizeField) == "65536"; }, 5000));
}

// Types a new sample size, then tells the bar the session ends as Windows does at a log-off; the query's answer.
LRESULT EndSessionAfterChangingTheSampleSize(HWND bar, WPARAM ending) {
  const HWND sizeField = PanelControlAt(bar, "Edit", 3, 17);
  EXPECT_NE(sizeField, nullptr);
  ::SendMessageTimeoutA(sizeField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4096"), SMTO_NORMAL, 2000, nullptr);
  EXPECT_EQ(WindowText(sizeField), "4096");
  DWORD_PTR answer = FALSE;
  // The query must be answered within 2 s; answer gets the program's reply, TRUE when it lets the
  // session end.
  EXPECT_NE(::SendMessageTimeoutA(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 2000, &answer), 0)
      << "answered at once";
  // ending is the wParam: TRUE when the session really ends, FALSE when another program refused
  // the log-off.
  EXPECT_NE(::SendMessageTimeoutA(bar, WM_ENDSESSION, ending, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, nullptr), 0);
  return static_cast<LRESULT>(answer);
}

// A log-off after a change must leave Sondral.cfg with the new size and the bar's place, and show
// neither the farewell window nor a box.
TEST_F(ControlBar, ALogOffWritesTheChangedSettingsWithNoFarewellAndNoBox) {
  Start();
  EXPECT_EQ(EndSessionAfterChangingTheSampleSize(bar_, TRUE), TRUE);
  // Read after WM_ENDSESSION returned, so the file must already be written at that point.
  const auto cfg = ReadBytes(folder_.Program("Sondral.cfg"));
  ASSERT_TRUE(cfg) << "written before WM_ENDSESSION returned";
  const std::optional<SettingsRecord> saved = FromImage(*cfg);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sampleSize, 4096);
  EXPECT_EQ(saved->windowLeft, 483);
  EXPECT_EQ(saved->windowTop, 11);
  EXPECT_EQ(sondral_->FarewellSplash(), nullptr);
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "#32770", 1000), nullptr);
}

// The close saved the settings (Sondral.bak the record the program started with); a log-off while the farewell
// shows saves nothing more, so Sondral.bak keeps that earlier generation.
TEST_F(ControlBar, ALogOffDuringTheFarewellSavesNoSecondTime) {
  // The start record, written as Sondral.cfg before the start, is what Sondral.bak must hold once
  // the close has saved.
  const std::vector<std::uint8_t> earlier = FileImage(BarRecord());
  ASSERT_TRUE(WriteBytes(folder_.Program("Sondral.cfg"), earlier));
  Start();
  const HWND sizeField = PanelControlAt(bar_, "Edit", 3, 17);
  ASSERT_NE(sizeField, nullptr);
  ::SendMessageTimeoutA(sizeField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4096"), SMTO_NORMAL, 2000, nullptr);
  ::PostMessageA(bar_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return sondral_->FarewellSplash() != nullptr; }, 5000)) << "the farewell shows";
  // Once the farewell shows, the close has saved, and Sondral.bak holds the start record.
  EXPECT_EQ(ReadBytes(folder_.Program("Sondral.bak")), std::optional<std::vector<std::uint8_t>>(earlier));
  DWORD_PTR answer = FALSE;
  EXPECT_NE(::SendMessageTimeoutA(bar_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 2000, &answer), 0);
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  EXPECT_NE(::SendMessageTimeoutA(bar_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, nullptr), 0);
  EXPECT_EQ(ReadBytes(folder_.Program("Sondral.bak")), std::optional<std::vector<std::uint8_t>>(earlier))
      << "the earlier generation is kept";
  const std::optional<std::vector<std::uint8_t>> cfg = ReadBytes(folder_.Program("Sondral.cfg"));
  ASSERT_TRUE(cfg);
  const std::optional<SettingsRecord> saved = FromImage(*cfg);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sampleSize, 4096);
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "#32770", 0), nullptr);
}

// Files dropped on the bar: a Quick Look window for each of the first eight, in the order dropped, then one message
// for the rest.
TEST_F(ControlBar, ElevenFilesDroppedOpenEightQuickLooksAndSayTheRestWereNot) {
  // Eleven small wave files, take1.wav to take11.wav, are written into the program folder before
  // the start.
  std::vector<std::string> paths;
  for (int i = 1; i <= 11; ++i) {
    paths.push_back(folder_.Program("take" + std::to_string(i) + ".wav"));
    ASSERT_TRUE(WriteBytes(paths.back(), testing::TestSineFile(16, 8000, 2000)));
  }
  Start();
  ASSERT_TRUE(PostDroppedFiles(bar_, paths));
  const HWND box = WaitForWindowOf(sondral_->Id(), "#32770", 20000);
  ASSERT_NE(box, nullptr) << "no message";
  // Eight are opened and the other 11 - 8 = 3 are counted in the one message.
  EXPECT_EQ(MessageBoxText(box), "8 files were opened; 3 more were not.");
  std::vector<std::string> captions;
  // Quick Look windows are listed for every process, then kept only when they belong to this one.
  for (const HWND window : TopLevelWindows("TQuickLookForm", nullptr)) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId == sondral_->Id()) captions.push_back(WindowText(window));
  }
  // Both lists are sorted, so this compares only the set of captions, not the order the windows
  // opened in.
  std::sort(captions.begin(), captions.end());
  std::vector<std::string> expected;
  for (int i = 1; i <= 8; ++i) expected.push_back("Quick Look - take" + std::to_string(i) + ".wav");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(captions, expected);
  ::PostMessageA(box, WM_CLOSE, 0, 0);
  // After the box is closed, its window must be destroyed within the hiding delay.
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, afterHideMs));
}

// With wParam FALSE the session goes on: the query is still answered TRUE, but nothing is written
// and no farewell shows.
TEST_F(ControlBar, ALogOffThatAnotherProgramRefusedWritesNothing) {
  Start();
  EXPECT_EQ(EndSessionAfterChangingTheSampleSize(bar_, FALSE), TRUE);
  // Nothing is written at this point, so Sondral.cfg does not exist yet.
  EXPECT_FALSE(FileExists(folder_.Program("Sondral.cfg"))) << "the session goes on: written at the exit";
  EXPECT_EQ(sondral_->FarewellSplash(), nullptr);
}

// Space in the focused sample-size field starts a run. With no converter, the run ends in a box,
// and the field keeps 65536.
TEST_F(ControlBar, SpaceInAFieldStartsARunAndTypesNothing) {
  Start();
  const HWND sizeField = PanelControlAt(bar_, "Edit", 3, 17);
  ASSERT_NE(sizeField, nullptr);
  PointerTo(ScreenPointOf(sizeField, 30, 8));  // the field takes the focus
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Focus is read from the bar's GUI thread, because GetFocus reports only the calling thread's
  // focus.
  ASSERT_TRUE(WaitUntil(
      [&] {
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(bar_, nullptr), &info);
        return info.hwndFocus == sizeField;
      },
      5000));
  PressKey(VK_SPACE);
  const HWND box = WaitForWindowOf(sondral_->Id(), "#32770");
  ASSERT_NE(box, nullptr) << "the run started: no converter, no test mode";
  EXPECT_EQ(MessageBoxText(box), "No  ADC  Found !  Try  Test  Mode.");
  EXPECT_EQ(WindowText(sizeField), "65536") << "no space in the field";
}

// The bar is compared with the reference pictures bar_horizontal, bar_vertical and bar_menu, and
// its raised frame is checked pixel by pixel.
TEST_F(ControlBar, LooksAsItsReferencePicturesInBothLayoutsAndWithItsMenuOpen) {
  Start();
  ::SetCursorPos(5, 1000);                   // no hint, no hover
  ::PostMessageA(bar_, WM_MOUSEMOVE, 0, 0);  // the bar comes forward: both strips blue
  const HWND liveField = PanelControlAt(bar_, "Edit", 3, 49);
  // The horizontal picture needs a foreground bar with blue strips and the tick's No ADC in place
  // of the design text.
  EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == bar_ && WindowText(liveField) == "No ADC"; }, 5000))
      << "forward, with a live-input tick's text";
  EXPECT_TRUE(WaitUntilPainted(bar_));
  EXPECT_TRUE(MatchesReference(CaptureWindow(bar_), "bar_horizontal"));
  // The bar's raised frame, two lines in the highlight and shadow colours.
  for (const POINT light : {POINT{0, 0}, POINT{1, 1}, POINT{100, 1}, POINT{1, 36}}) {
    EXPECT_EQ(ScreenPixel(bar_, light.x, light.y), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << light.x << "," << light.y;
  }
  // For the 228x72 bar, 227,71 is its last pixel: shadow lines run along the bottom and right
  // edges, and highlight lines along the top and left.
  for (const POINT dark : {POINT{227, 71}, POINT{226, 70}, POINT{100, 70}, POINT{226, 36}}) {
    EXPECT_EQ(ScreenPixel(bar_, dark.x, dark.y), ::GetSysColor(COLOR_BTNSHADOW)) << dark.x << "," << dark.y;
  }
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
