#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "controls/win/quorin_digital_panel.h"
#include "tests/fakes/test_host.h"

namespace sondral::win::testing {
namespace {

class DigitalPanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.created);
    ASSERT_TRUE(panel.Create({.parent = host.Handle(), .bounds = RectAt(20, 20)}));
    panel.SetValue(1);
    panel.OnValueScroll = [this](DigitalPanelModel&, int, int) { ++steps; };
    ::UpdateWindow(host.Handle());
    PumpFor(50);
    ASSERT_GT(panel.DigitWidth(), 0);  // painted: the cells are known
  }
  // lParam of a point in the middle of text column `column` (sign column -1), cursor moved there.
  LPARAM Column(int column) {
    return PointAt(panel.Handle(), 5 + panel.DigitWidth() * (column + panel.SignColumn()) + panel.DigitWidth() / 2, 12);
  }
  TestHost& host = Host();
  QuorinDigitalPanel panel;
  int steps = 0;
};

// Holds a button on column 0 for holdMs with real timers; false when the machine stalled the message loop so
// long that the timing says nothing (the run is then repeated).
struct Hold {
  int steps;
  long double value;
};

class HeldButton : public DigitalPanelWindow {
 protected:
  std::optional<Hold> HoldFor(UINT down, UINT up, DWORD holdMs) {
    panel.SetValue(1);
    steps = 0;
    const LPARAM at = Column(0);
    const DWORD start = ::GetTickCount();
    ::SendMessageA(panel.Handle(), down, 0, at);
    const DWORD gap = PumpFor(holdMs);
    const DWORD held = ::GetTickCount() - start;
    ::SendMessageA(panel.Handle(), up, 0, at);
    PumpFor(400);  // nothing latched: no more steps come
    // Ticks come 200 ms apart and the nearest one lies 100 ms from the release: a stall shorter than that cannot
    // move, merge or add a step.
    if (gap > 80 || held > holdMs + 80) return std::nullopt;
    return Hold{steps, panel.Value()};
  }
  // Up to five tries until one runs undisturbed.
  std::optional<Hold> UndisturbedHold(UINT down, UINT up, DWORD holdMs) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (std::optional<Hold> hold = HoldFor(down, up, holdMs)) return hold;
    }
    return std::nullopt;
  }
};

TEST_F(HeldButton, AClickStepsOnce) {
  const std::optional<Hold> hold = UndisturbedHold(WM_RBUTTONDOWN, WM_RBUTTONUP, 100);
  ASSERT_TRUE(hold) << "the message loop stalled in every try";
  EXPECT_EQ(hold->steps, 1);
  EXPECT_EQ(hold->value, 2);
}

TEST_F(HeldButton, AOneSecondHoldGivesFourSteps) {
  const std::optional<Hold> hold = UndisturbedHold(WM_LBUTTONDOWN, WM_LBUTTONUP, 1000);
  ASSERT_TRUE(hold) << "the message loop stalled in every try";
  EXPECT_EQ(hold->steps, 4);  // at 300, 500, 700 and 900 ms; none at the release
  EXPECT_EQ(hold->value, -3);
}

TEST_F(DigitalPanelWindow, AReleaseOutsideLatchesTheRepeatUntilAWheelTurnOverThePanel) {
  const LPARAM at = Column(0);
  ::SendMessageA(panel.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  PumpFor(50);
  ::SendMessageA(panel.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(300, 12));  // captured: released right of the panel
  PumpFor(600);
  EXPECT_TRUE(panel.TimerEnabled());
  EXPECT_GE(steps, 3);  // the click step at release, then ticks at 300 and 500 ms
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
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 1.1);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 0.9);
  EXPECT_EQ(steps, 3);
}

TEST_F(DigitalPanelWindow, AWheelMessageWithThePointerElsewhereChangesNothing) {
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
  EXPECT_EQ(corner, RGB(206, 214, 223));
}

}  // namespace
}  // namespace sondral::win::testing
