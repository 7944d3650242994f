/*
 * Tests for the digital panel's press-and-hold stepping and wheel stepping, driven by window
 * messages and the real message pump. Each test starts with the panel painted and showing 1, and
 * counts OnValueScroll calls. PumpFor lets the panel's repeat timer run for a set time. In these
 * tests a right-button click steps up, a left-button hold steps down, and the wheel steps the
 * digit under the pointer.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/win/quorin_digital_panel.h"
#include "test_host.h"

namespace sondral::win::testing {
namespace {

class DigitalPanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.created);
    ASSERT_TRUE(panel.Create(host.Handle(), 20, 20));
    panel.SetValue(1);
    panel.OnValueScroll = [this](DigitalPanelModel&, int, int) { ++steps; };
    ::UpdateWindow(host.Handle());
    // Pumping lets the first WM_PAINT run before DigitWidth is checked.
    PumpFor(50);
    ASSERT_GT(panel.DigitWidth(), 0);  // painted: the cells are known
  }
  // lParam of a point in the middle of text column `column` (sign column -1), cursor moved there.
  LPARAM Column(int column) {
    // Columns are measured from a 5-pixel margin. With a DigitWidth of 10 and a SignColumn of 1,
    // column 0 is centred at x = 5 + 10 + 5 = 20. PointAt also moves the cursor there, and the
    // wheel handler reads the cursor.
    return PointAt(panel.Handle(), 5 + panel.DigitWidth() * (column + panel.SignColumn()) + panel.DigitWidth() / 2,
                   12);
  }
  TestHost& host = Host();
  QuorinDigitalPanel panel;
  int steps = 0;
};

TEST_F(DigitalPanelWindow, AClickStepsOnce) {
  const LPARAM at = Column(0);
  ::SendMessageA(panel.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  PumpFor(100);
  ::SendMessageA(panel.Handle(), WM_RBUTTONUP, 0, at);
  PumpFor(400);  // nothing latched: no more steps come
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(panel.Value(), 2);
}

TEST_F(DigitalPanelWindow, AOneSecondHoldGivesFourSteps) {
  const LPARAM at = Column(0);
  ::SendMessageA(panel.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PumpFor(1000);
  ::SendMessageA(panel.Handle(), WM_LBUTTONUP, 0, at);
  PumpFor(400);
  // The one-second left hold gives four steps of -1 each, taking the value from 1 to -3.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(panel.Value(), -3);
}

TEST_F(DigitalPanelWindow, AReleaseOutsideLatchesTheRepeatUntilAWheelTurnOverThePanel) {
  const LPARAM at = Column(0);
  ::SendMessageA(panel.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  PumpFor(50);
  ::SendMessageA(panel.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(300, 12));  // captured: released right of the panel
  PumpFor(600);
  EXPECT_TRUE(panel.TimerEnabled());
  EXPECT_GE(steps, 3);  // the click step at release, then ticks at 300 and 500 ms
  // The call is made only to move the cursor over the panel, since the wheel message carries no
  // position (lParam is 0).
  Column(0);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_FALSE(panel.TimerEnabled());
  const int stepsWhenStopped = steps;
  PumpFor(400);
  EXPECT_EQ(steps, stepsWhenStopped);
}

TEST_F(DigitalPanelWindow, TheWheelStepsTheDigitUnderThePointer) {
  Column(2);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  // One turn up over column 2 adds 0.1, and two turns down then give 0.9. Each turn counts as one
  // step, so there are three in total.
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 1.1);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 0.9);
  EXPECT_EQ(steps, 3);
}

TEST_F(DigitalPanelWindow, AWheelMessageWithThePointerElsewhereChangesNothing) {
  // The pointer rests over the host, away from the panel, so the wheel message is ignored even
  // though it is sent to the panel.
  PointAt(host.Handle(), 300, 200);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(panel.Value(), 1);
  EXPECT_EQ(steps, 0);
}

TEST_F(DigitalPanelWindow, TheCaptionIsPaintedOnTheScreen) {
  panel.SetValue(5);
  ::UpdateWindow(panel.Handle());
  HDC dc = ::GetDC(panel.Handle());
  int green = 0;
  for (int y = 0; y < panel.Height(); ++y) {
    for (int x = 0; x < panel.Width(); ++x) green += ::GetPixel(dc, x, y) == RGB(0, 255, 0) ? 1 : 0;
  }
  const COLORREF corner = ::GetPixel(dc, 0, 0);
  ::ReleaseDC(panel.Handle(), dc);
  EXPECT_GT(green, 20);
  // The corner pixel, outside the caption, keeps the panel's background colour.
  EXPECT_EQ(corner, RGB(206, 214, 223));
}

}  // namespace
}  // namespace sondral::win::testing
