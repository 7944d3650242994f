/*
 * Tests CalibrateButtonModel's lid, which moves through Close, Push, Open and Press. Only the left
 * button drives it. In the large size, presses count within the lid zone, x up to 25 and y from 40
 * - 25 = 15 down. A press there from Close gives Push, and its release anywhere gives Open and
 * raises OnOpen. A press in the zone while Open gives Press. Its release inside the zone raises
 * OnPress; a release outside returns the lid to Open silently. Releasing above the lid while Open
 * closes it and raises OnClose. Each state change calls Repaint, and SnapSize moves between the
 * large and small sizes.
 */
#include "controls/calibrate_button_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondral {
namespace {

using S = LidState;
constexpr MouseButton L = MouseButton::Left;
constexpr MouseButton R = MouseButton::Right;

// Each handler records its event's name, and Repaint only counts calls, so tests can check both.
class RecordingButton : public CalibrateButtonModel {
 public:
  RecordingButton() {
    OnOpen = [this](CalibrateButtonModel&) { events.push_back("open"); };
    OnClose = [this](CalibrateButtonModel&) { events.push_back("close"); };
    OnPress = [this](CalibrateButtonModel&) { events.push_back("press"); };
  }
  // Brings the button to a state through clicks.
  void Open() {
    MouseDown(MouseButton::Left, 5, 35);
    MouseUp(MouseButton::Left, 5, 35);
    // The opening click's event and repaints are cleared, so tests see only what follows.
    events.clear();
    repaints = 0;
  }
  std::vector<std::string> events;
  int repaints = 0;

 protected:
  void Repaint() override { ++repaints; }
};

// The large size is the default.
TEST(CalibrateButton, StartsLargeAndClosed) {
  CalibrateButtonModel button;
  EXPECT_EQ(button.Width(), 32);
  EXPECT_EQ(button.Height(), 40);
  EXPECT_EQ(button.LidSize(), 25);
  EXPECT_EQ(button.Lid(), S::Close);
  EXPECT_EQ(button.Hint, " Calibrate ! ");
  EXPECT_STREQ(button.ImageName(), "BITMAP_CLOSE33");
}

struct LidStep {
  bool press;  // else release
  MouseButton button;
  int x;
  int y;
  S state;
  // Only the first event a step raises is compared.
  const char* event;  // "" for none
};

struct Scenario {
  const char* name;
  std::vector<LidStep> steps;
};

class StateTable : public ::testing::TestWithParam<Scenario> {};

TEST_P(StateTable, MovesAndRaisesAsTheTableSays) {
  RecordingButton button;
  for (const LidStep& step : GetParam().steps) {
    // Events are cleared before each step, so every expectation concerns that step alone.
    button.events.clear();
    if (step.press) {
      button.MouseDown(step.button, step.x, step.y);
    } else {
      button.MouseUp(step.button, step.x, step.y);
    }
    EXPECT_EQ(button.Lid(), step.state) << step.x << "," << step.y;
    EXPECT_EQ(button.events.empty() ? "" : button.events.front(), std::string(step.event));
  }
}

INSTANTIATE_TEST_SUITE_P(Clicks, StateTable,
                         ::testing::Values(Scenario{"OpenPressClose",
                                                    {{true, L, 5, 35, S::Push, ""},
                                                     {false, L, 5, 35, S::Open, "open"},
                                                     {true, L, 5, 35, S::Press, ""},
                                                     {false, L, 5, 35, S::Open, "press"},
                                                     {true, L, 20, 5, S::Open, ""},
                                                     {false, L, 20, 5, S::Close, "close"}}},
                                           Scenario{
                                               "CoverReleasedOutsideStillOpens",
                                               {{true, L, 5, 35, S::Push, ""}, {false, L, 300, -50, S::Open, "open"}}},
                                           Scenario{"ButtonReleasedOutsideTheLidPopsUpSilently",
                                                    {{true, L, 5, 35, S::Push, ""},
                                                     {false, L, 5, 35, S::Open, "open"},
                                                     {true, L, 5, 35, S::Press, ""},
                                                     {false, L, 30, 35, S::Open, ""}}},
                                           Scenario{"ButtonReleasedBelowTheControlPopsUpSilently",
                                                    {{true, L, 5, 35, S::Push, ""},
                                                     {false, L, 5, 35, S::Open, "open"},
                                                     {true, L, 5, 35, S::Press, ""},
                                                     {false, L, 5, 41, S::Open, ""}}},
                                           Scenario{"AboveTheLidNothingWhileClosed",
                                                    {{true, L, 20, 5, S::Close, ""}, {false, L, 20, 5, S::Close, ""}}},
                                           Scenario{"OverlapPressesTheButtonNotTheCover",
                                                    {{true, L, 5, 35, S::Push, ""},
                                                     {false, L, 5, 35, S::Open, "open"},
                                                     {true, L, 5, 20, S::Press, ""},
                                                     {false, L, 5, 20, S::Open, "press"}}},
                                           Scenario{"RightButtonNeverCounts",
                                                    {{true, R, 5, 35, S::Close, ""},
                                                     {false, R, 5, 35, S::Close, ""},
                                                     {true, L, 5, 35, S::Push, ""},
                                                     {false, R, 5, 35, S::Push, ""},
                                                     {false, L, 5, 35, S::Open, "open"},
                                                     {true, R, 5, 35, S::Open, ""},
                                                     {false, R, 20, 5, S::Open, ""}}}),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Close to Push to Open is two repaints. A press at (30, 5) is right of the lid zone and changes
// nothing.
TEST(CalibrateButton, EveryStateChangeRepaints) {
  RecordingButton button;
  button.MouseDown(MouseButton::Left, 5, 35);
  button.MouseUp(MouseButton::Left, 5, 35);
  EXPECT_EQ(button.repaints, 2);
  button.MouseDown(MouseButton::Left, 30, 5);  // no change
  EXPECT_EQ(button.repaints, 2);
}

// A width of 24 snaps to the small 21 × 25 with a lid of 16, and 26 snaps to the large 32 × 40
// with a lid of 25.
TEST(CalibrateButton, SnapsToTheTwoSizes) {
  CalibrateButtonModel button;
  button.SetWidth(24);
  button.SnapSize();
  EXPECT_EQ(button.Width(), 21);
  EXPECT_EQ(button.Height(), 25);
  EXPECT_EQ(button.LidSize(), 16);
  EXPECT_STREQ(button.ImageName(), "BITMAP_CLOSE");
  button.SetWidth(26);
  button.SnapSize();
  EXPECT_EQ(button.Width(), 32);
  EXPECT_EQ(button.Height(), 40);
  EXPECT_EQ(button.LidSize(), 25);
}

// Images follow the state, with "33" added for the large size. Snapping to small while pressed
// drops the suffix.
TEST(CalibrateButton, NamesTheImageOfEachState) {
  RecordingButton button;
  const char* large[] = {"BITMAP_CLOSE33", "BITMAP_PUSH33", "BITMAP_OPEN33", "BITMAP_PRESS33"};
  EXPECT_STREQ(button.ImageName(), large[0]);
  button.MouseDown(MouseButton::Left, 5, 35);
  EXPECT_STREQ(button.ImageName(), large[1]);
  button.MouseUp(MouseButton::Left, 5, 35);
  EXPECT_STREQ(button.ImageName(), large[2]);
  button.MouseDown(MouseButton::Left, 5, 35);
  EXPECT_STREQ(button.ImageName(), large[3]);
  button.SetWidth(21);
  button.SnapSize();
  EXPECT_STREQ(button.ImageName(), "BITMAP_PRESS");
}

// A small lid zone is x up to 16 and y from 25 - 16 = 9. At (17, 20) the press misses, and the lid
// stays Open from the release before it.
TEST(CalibrateButton, SmallZonesFollowTheSmallLid) {
  RecordingButton button;
  button.SetWidth(21);
  button.SnapSize();
  button.MouseDown(MouseButton::Left, 16, 9);  // x <= 16 and y >= 25 - 16
  EXPECT_EQ(button.Lid(), S::Push);
  button.MouseUp(MouseButton::Left, 16, 9);
  button.MouseDown(MouseButton::Left, 17, 20);  // right of the lid
  EXPECT_EQ(button.Lid(), S::Open);
}

}  // namespace
}  // namespace sondral
