/*
 * Tests ReachablePosition, which keeps a stored bar position when enough of the bar lies on a
 * monitor and otherwise pulls it into the work area. The first overload takes the monitors and
 * work area directly. The second reads them through the FakeScreens seam, as the system has them
 * now.
 */
#include "app/screen_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/fakes/fake_screens.h"

namespace sondral {
namespace {

// A 228-pixel bar at 2540 shows 20 pixels and is kept; at 2551 it shows 9 and moves to 1280 - 228
// = 1052. Pulled in from below, top becomes 994 - 72 = 922. The extreme values are pulled in
// without wrapping.
TEST(ScreenPlacement, KeepsAReachableBarAndBringsALostOneBack) {
  const ScreenRect primary{0, 0, 1280, 1024};
  const ScreenRect workArea{0, 0, 1280, 994};
  const std::vector<ScreenRect> twoMonitors{primary, {1280, 0, 2560, 1024}};
  const struct {
    const char* name;
    BarPosition stored;
    std::int32_t width, height;
    BarPosition expected;
  } cases[] = {
      {"designed place", {483, 11}, 228, 72, {483, 11}},
      {"on the second monitor", {1500, 300}, 228, 72, {1500, 300}},
      {"mostly off the right edge, grip still shows", {2540, 100}, 228, 72, {2540, 100}},
      {"only 9 pixels show", {2551, 100}, 228, 72, {1052, 100}},
      {"far left", {-5000, 40}, 228, 72, {0, 40}},
      {"below everything", {100, 5000}, 228, 72, {100, 922}},
      {"vertical bar above the screen", {700, -300}, 72, 228, {700, 0}},
      {"extreme values from a damaged file", {2147483647, -2147483647 - 1}, 228, 72, {1052, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BarPosition placed = ReachablePosition(c.stored, c.width, c.height, twoMonitors, workArea);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
  }
}

// Through the seam: the monitors and the work area are the system's as it has them now.
TEST(ScreenPlacement, AsksTheScreensTheSystemHasNow) {
  FakeScreens screens;
  screens.monitors = {{0, 0, 1024, 768}, {-1280, 0, 0, 1024}};
  screens.workArea = {0, 30, 1024, 768};
  const BarPosition onTheLeftMonitor{-700, 500};
  EXPECT_EQ(ReachablePosition(onTheLeftMonitor, 228, 72, screens).left, -700);

  // With only the 1024-wide monitor left, -700 is pulled to 0. Top 500 fits within 768 - 72, so it
  // stays.
  screens.monitors.pop_back();  // the left monitor was unplugged
  const BarPosition placed = ReachablePosition(onTheLeftMonitor, 228, 72, screens);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.top, 500);
  // The work area starts at 30, so a top of -400 becomes 30.
  EXPECT_EQ(ReachablePosition({100, -400}, 228, 72, screens).top, 30) << "below the docked bar at the top";
}

}  // namespace
}  // namespace sondral
