/*
 * Tests DigitalPanelModel, a numeric display whose value is stepped by clicking, holding and
 * wheeling over its character columns. SimulatedPanel answers the model's three hooks: Repaint is
 * counted, TimerChanged runs a simulated clock, and PointerClientX supplies the pointer's x. The
 * column acted on always comes from that x, not from the mouse event's coordinates. Setters that
 * change the pattern rebuild the caption and raise OnValueChange once, and equal writes are
 * ignored. Holding a button repeats steps on the timer until release, a clamp, an error or another
 * press stops it.
 */
#include "controls/digital_panel_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sondral {
namespace {

using Mode = DigitalPanelMode;
// The default unit text, compared byte for byte.
const std::string kUnit = "\xD9\xB0";

// The panel with a simulated pointer and a simulated timer that ticks as a Win32 timer does: a new interval
// restarts the count, otherwise it repeats.
class SimulatedPanel : public DigitalPanelModel {
 public:
  // Cell widths are set in the constructor, so columns can be found before any paint.
  static constexpr int frameLeft = 5;  // raised outer bevel 1 + border 4
  static constexpr int cell = 10;

  SimulatedPanel() {
    SetCellWidths(cell, 14);
    OnValueChange = [this](DigitalPanelModel&) { ++valueChanges; };
    OnValueScroll = [this](DigitalPanelModel&, int place, int direction) { scrolls.push_back({place, direction}); };
  }

  // Points at the middle of a text column (the sign column is -1).
  void PointAtColumn(int column) { pointerX = frameLeft + cell * (column + SignColumn()) + cell / 2; }

  // Runs the simulated clock forward, ticking the timer when due.
  void AdvanceTo(int ms) {
    // Every tick due by ms fires in order. nextTickMs is cleared first, so a TimerChanged call
    // made inside TimerExpired sets the next tick from now. Otherwise the same interval repeats.
    while (TimerEnabled() && nextTickMs <= ms) {
      nowMs = nextTickMs;
      nextTickMs = -1;
      TimerExpired();
      if (nextTickMs < 0) nextTickMs = nowMs + TimerInterval();
    }
    // The clock always ends at ms, even when no tick fires.
    nowMs = ms;
  }

  std::optional<int> pointerX;
  int valueChanges = 0;
  int repaints = 0;
  std::vector<std::pair<int, int>> scrolls;
  int nowMs = 0;
  int nextTickMs = -1;

 protected:
  void Repaint() override { ++repaints; }
  // A new interval counts from the current simulated time; disabling drops the pending tick.
  void TimerChanged() override { nextTickMs = TimerEnabled() ? nowMs + TimerInterval() : -1; }
  // No value means no pointer, and then the wheel does nothing.
  std::optional<int> PointerClientX() const override { return pointerX; }
};

TEST(DigitalPanelModel, StartsWithThePublishedDefaults) {
  DigitalPanelModel panel;
  EXPECT_EQ(panel.UnitName(), kUnit);
  EXPECT_TRUE(panel.EnableScroll());
  EXPECT_FALSE(panel.InverseControl());
  EXPECT_EQ(panel.Mode(), Mode::Prefix);
  EXPECT_EQ(panel.Precision(), 5);
  EXPECT_EQ(panel.ExpPrecision(), 2);
  EXPECT_EQ(panel.FixPrecision(), 4);
  EXPECT_EQ(panel.GroupIndex(), 0);
  EXPECT_EQ(panel.Value(), 0);
  EXPECT_EQ(panel.MaxValue(), 0);
  EXPECT_EQ(panel.MinValue(), 0);
  EXPECT_EQ(panel.MaxStep(), 1e12);
  EXPECT_EQ(panel.ShadowColor(), 0u);
  EXPECT_EQ(panel.ShadowPosition(), ShadowDirection::RightBottom);
  EXPECT_EQ(panel.ShadowSize(), 1);
  EXPECT_EQ(panel.SignColumn(), 1);
  EXPECT_EQ(panel.Step(), 1.0);
  EXPECT_EQ(panel.Width(), 122);
  EXPECT_EQ(panel.Height(), 24);
  EXPECT_EQ(panel.PanelColor(), Rgb(160, 160, 160));
  EXPECT_EQ(panel.BevelOuter(), BevelCut::Raised);
  EXPECT_EQ(panel.BevelInner(), BevelCut::None);
  EXPECT_EQ(panel.BevelWidth(), 1);
  EXPECT_EQ(panel.BorderWidth(), 4);
  EXPECT_FALSE(panel.TimerEnabled());
  // Precision 5 gives four decimals.
  EXPECT_EQ(panel.Caption(), "+0.0000 a" + kUnit);  // the caption exists as soon as construction ends
}

struct ClampCase {
  // Member pointers pair each precision's setter and getter, so one test covers all three.
  void (DigitalPanelModel::*setter)(int);
  int (DigitalPanelModel::*getter)() const;
  int written;
  int stored;
};

class PrecisionClamping : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PrecisionClamping, ClampsAndRebuilds) {
  const ClampCase& c = GetParam();
  SimulatedPanel panel;
  (panel.*c.setter)(c.written);
  EXPECT_EQ((panel.*c.getter)(), c.stored);
  // A clamped write still counts as a change: 20 stored as 15 raises one OnValueChange.
  EXPECT_EQ(panel.valueChanges, 1);  // the patterns were rebuilt and the value re-applied
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PrecisionClamping,
    ::testing::Values(ClampCase{&DigitalPanelModel::SetPrecision, &DigitalPanelModel::Precision, 20, 15},
                      ClampCase{&DigitalPanelModel::SetPrecision, &DigitalPanelModel::Precision, 0, 1},
                      ClampCase{&DigitalPanelModel::SetPrecision, &DigitalPanelModel::Precision, 8, 8},
                      ClampCase{&DigitalPanelModel::SetExpPrecision, &DigitalPanelModel::ExpPrecision, 9, 4},
                      ClampCase{&DigitalPanelModel::SetExpPrecision, &DigitalPanelModel::ExpPrecision, -1, 1},
                      ClampCase{&DigitalPanelModel::SetFixPrecision, &DigitalPanelModel::FixPrecision, 16, 15},
                      ClampCase{&DigitalPanelModel::SetFixPrecision, &DigitalPanelModel::FixPrecision, 0, 1}));

// The written value is compared with the stored one before clamping. Writing 20 over a stored 15
// rebuilds although 15 stays; writing 15 again is ignored.
TEST(DigitalPanelModel, PrecisionComparesBeforeClamping) {
  SimulatedPanel panel;
  panel.SetPrecision(15);
  panel.SetPrecision(20);  // differs from 15 before clamping: rebuilt again
  EXPECT_EQ(panel.valueChanges, 2);
  panel.SetPrecision(15);  // equal: ignored
  EXPECT_EQ(panel.valueChanges, 2);
}

TEST(DigitalPanelModel, PrecisionChangesTheText) {
  DigitalPanelModel panel;
  panel.SetValue(1);
  panel.SetPrecision(3);
  // Three digits give "+1.00" and padding.
  EXPECT_EQ(panel.Caption(), "+1.00  " + kUnit);
  panel.SetMode(Mode::Exponent);
  EXPECT_EQ(panel.Caption(), "+1.0e+00 " + kUnit);
  panel.SetExpPrecision(3);
  EXPECT_EQ(panel.Caption(), "+1.0e+000 " + kUnit);
}

// Mode and limit writes equal to the current value raise nothing. SetValue reports every time.
TEST(DigitalPanelModel, EveryModePatternOrUnitChangeRaisesOneValueChange) {
  SimulatedPanel panel;
  panel.SetMode(Mode::Fixed);
  EXPECT_EQ(panel.valueChanges, 1);
  panel.SetMode(Mode::Fixed);
  EXPECT_EQ(panel.valueChanges, 1);
  ASSERT_TRUE(panel.SetUnitName("V"));
  EXPECT_EQ(panel.valueChanges, 2);
  panel.SetMinValue(-1);
  EXPECT_EQ(panel.valueChanges, 3);
  panel.SetMinValue(-1);
  EXPECT_EQ(panel.valueChanges, 3);
  panel.SetValue(0);  // unchanged value still reports
  EXPECT_EQ(panel.valueChanges, 4);
}

TEST(DigitalPanelModel, UnitEscapesReachTheText) {
  DigitalPanelModel panel;
  ASSERT_TRUE(panel.SetUnitName("\\176C"));
  EXPECT_EQ(panel.UnitName(),
            "\xB0"
            "C");
  EXPECT_EQ(panel.Caption(),
            "+0.0000 a\xB0"
            "C");
}

// SetUnitName returns false and keeps the name up to the bad escape. The caption is not rebuilt,
// and no change is raised.
TEST(DigitalPanelModel, ABadEscapeKeepsWhatCameBeforeAndTheOldText) {
  SimulatedPanel panel;
  EXPECT_FALSE(panel.SetUnitName("V\\99999999999"));
  EXPECT_EQ(panel.UnitName(), "V");
  EXPECT_EQ(panel.Caption(), "+0.0000 a" + kUnit);
  EXPECT_EQ(panel.valueChanges, 0);
}

// With max 0 and min 10 nothing clamps, so -5 stays. With max 20, 25 clamps to 20 and 3 to 10.
TEST(DigitalPanelModel, LimitsClampOnlyWhenMaxExceedsMin) {
  DigitalPanelModel panel;
  panel.SetMinValue(10);  // MaxValue 0: no limit at all
  panel.SetValue(-5);
  EXPECT_EQ(panel.Value(), -5);
  panel.SetMaxValue(20);
  panel.SetValue(25);
  EXPECT_EQ(panel.Value(), 20);
  panel.SetValue(3);
  EXPECT_EQ(panel.Value(), 10);
}

// The first tick at 300 ms brings 2 to the maximum of 3. The next step would pass it, so the timer
// is stopped.
TEST(DigitalPanelModel, ClampingStopsTheAutoRepeat) {
  SimulatedPanel panel;
  panel.SetMaxValue(3);
  panel.SetMinValue(-3);
  panel.SetValue(2);
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Right, 20, 10);
  panel.AdvanceTo(1000);
  EXPECT_EQ(panel.Value(), 3);
  EXPECT_FALSE(panel.TimerEnabled());
}

struct SignColumnCase {
  double minValue;
  double maxValue;
  int signColumn;
};

class SignColumnRule : public ::testing::TestWithParam<SignColumnCase> {};

// Max is written before min. The rows give a sign column when min is negative or equal to max, and
// none otherwise, including min 10 above max 0.
TEST_P(SignColumnRule, FollowsTheRange) {
  const SignColumnCase& c = GetParam();
  DigitalPanelModel panel;
  panel.SetMaxValue(c.maxValue);
  panel.SetMinValue(c.minValue);
  EXPECT_EQ(panel.SignColumn(), c.signColumn);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SignColumnRule,
                         ::testing::Values(SignColumnCase{0, 100, 0}, SignColumnCase{-1, 100, 1},
                                           SignColumnCase{5, 5, 1},  // equal: unlimited
                                           SignColumnCase{10, 0, 0}, SignColumnCase{-10, -1, 1},
                                           SignColumnCase{0, 0, 1}));

TEST(DigitalPanelModel, AnUnsignedRangeDropsTheSignColumn) {
  DigitalPanelModel panel;
  panel.SetMaxValue(100);
  panel.SetValue(5);
  // Min 0 and max 100 drop the sign, so the text starts at the digit.
  EXPECT_EQ(panel.Caption(), "5.0000  " + kUnit);
}

TEST(DigitalPanelModel, LeavingHexKeepsTheSignColumnOff) {
  DigitalPanelModel panel;
  panel.SetValue(1);
  panel.SetMode(Mode::Hex);
  EXPECT_EQ(panel.SignColumn(), 0);
  EXPECT_EQ(panel.Caption(), "0001 " + kUnit);
  panel.SetMode(Mode::Prefix);
  EXPECT_EQ(panel.SignColumn(), 0);
  EXPECT_EQ(panel.Caption(), "+1.000  " + kUnit);  // one character shorter, the pattern still signs
  panel.SetMinValue(-1);                           // only a range write brings the sign column back
  panel.SetMaxValue(10);
  panel.SetValue(1);
  EXPECT_EQ(panel.Caption(), "+1.0000  " + kUnit);
}

// Values past either end land on the last or first mode.
TEST(DigitalPanelModel, ModeOutOfRangeIsClamped) {
  DigitalPanelModel panel;
  panel.SetMode(static_cast<Mode>(7));
  EXPECT_EQ(panel.Mode(), Mode::Hex);
  panel.SetMode(static_cast<Mode>(-2));
  EXPECT_EQ(panel.Mode(), Mode::Prefix);
}

TEST(DigitalPanelModel, MaxStepStoresTheMagnitude) {
  DigitalPanelModel panel;
  panel.SetMaxStep(-50);
  EXPECT_EQ(panel.MaxStep(), 50);
}

// Each writer repaints only when its value differs.
TEST(DigitalPanelModel, ShadowWritersRepaintOnlyOnChange) {
  SimulatedPanel panel;
  panel.SetShadowColor(0);
  panel.SetShadowSize(1);
  panel.SetShadowPosition(ShadowDirection::RightBottom);
  EXPECT_EQ(panel.repaints, 0);
  panel.SetShadowColor(Rgb(255, 0, 0));
  panel.SetShadowSize(2);
  panel.SetShadowPosition(ShadowDirection::LeftTop);
  EXPECT_EQ(panel.repaints, 3);
}

struct StepCase {
  Mode mode;
  long double value;
  int column;
  double step;
};

class StepTable : public ::testing::TestWithParam<StepCase> {};

// ValueScroll(column, 1) sets Step to the weight of the digit in that column and adds it. For
// "+123.45", column 0 is 100, columns 2 and 3 both give 1, and column 4 gives 0.1. The decimal
// point takes its left neighbour's weight. A Fixed 5 with four integer digits gives 1000 at column
// 0. Hex 16 gives 4096 at column 0. Any step above MaxStep is cut to 1e12.
TEST_P(StepTable, StepsByTheWeightOfTheColumn) {
  const StepCase& c = GetParam();
  SimulatedPanel panel;
  panel.SetMode(c.mode);
  panel.SetValue(c.value);
  panel.ValueScroll(c.column, 1);
  EXPECT_DOUBLE_EQ(panel.Step(), c.step);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), static_cast<double>(c.value + c.step));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, StepTable,
    ::testing::Values(StepCase{Mode::Prefix, 1, 0, 1}, StepCase{Mode::Prefix, 1, 1, 1},  // the point
                      StepCase{Mode::Prefix, 1, 2, 0.1}, StepCase{Mode::Prefix, 1, 6, 1e-5},
                      StepCase{Mode::Prefix, 123.45, 0, 100}, StepCase{Mode::Prefix, 123.45, 2, 1},
                      StepCase{Mode::Prefix, 123.45, 3, 1}, StepCase{Mode::Prefix, 123.45, 4, 0.1},
                      StepCase{Mode::Prefix, 0.047, 1, 1e-3},  // "+47.000 m": column 1 is the units of milli
                      StepCase{Mode::Prefix, 5e15, 0, 1e12},   // capped by MaxStep, not 1e15
                      StepCase{Mode::Exponent, 123.45, 0, 100}, StepCase{Mode::Exponent, 123.45, 1, 100},
                      StepCase{Mode::Exponent, 123.45, 2, 10},
                      StepCase{Mode::Prefix, 1e25L, 3, 1e12},  // beyond the prefixes: exponent rule, capped
                      StepCase{Mode::Fixed, 5, 0, 1000}, StepCase{Mode::Fixed, 5, 3, 1}, StepCase{Mode::Fixed, 5, 4, 1},
                      StepCase{Mode::Fixed, 5, 5, 0.1}, StepCase{Mode::Hex, 16, 0, 4096},
                      StepCase{Mode::Hex, 16, 3, 1}));

// Stepping from 0 keeps the last step, so 0 becomes 0.1.
TEST(DigitalPanelSteps, ZeroKeepsThePreviousStepOutsideThePrefixRule) {
  SimulatedPanel panel;
  panel.SetValue(123.45);
  panel.ValueScroll(4, 1);
  ASSERT_DOUBLE_EQ(panel.Step(), 0.1);
  panel.SetValue(0);
  panel.ValueScroll(0, 1);
  EXPECT_DOUBLE_EQ(panel.Step(), 0.1);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 0.1);
}

// Column 7 lies past the digits and multiplies or divides by the base: 1 becomes 10 then 0.1, and
// hex 2 becomes 32.
TEST(DigitalPanelSteps, TheUnitAreaMultipliesByTheBase) {
  SimulatedPanel panel;
  panel.SetValue(1);
  panel.ValueScroll(7, 1);
  EXPECT_EQ(panel.Value(), 10);
  panel.ValueScroll(7, -1);
  panel.ValueScroll(7, -1);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 0.1);
  panel.SetMode(Mode::Hex);
  panel.SetValue(2);
  panel.ValueScroll(7, 1);
  EXPECT_EQ(panel.Value(), 32);
  panel.ValueScroll(6, 1);                     // column 6 = Precision + 1 is still a digit
  EXPECT_DOUBLE_EQ(panel.Step(), 1.0 / 4096);  // 16^(4 - 1 - 6)
}

struct SignCase {
  long double value;
  int direction;
  long double result;
};

class SignRules : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignRules, FlipOnlyTowardsTheDirection) {
  const SignCase& c = GetParam();
  SimulatedPanel panel;
  panel.SetValue(c.value);
  // Column -1 is the sign. A down step makes a positive value negative, and an up step makes a
  // negative one positive. 0 never changes.
  panel.ValueScroll(-1, c.direction);
  EXPECT_EQ(panel.Value(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Sign, SignRules,
                         ::testing::Values(SignCase{5, -1, -5}, SignCase{5, 1, 5}, SignCase{-5, -1, -5},
                                           SignCase{-5, 1, 5}, SignCase{0, -1, 0}, SignCase{0, 1, 0}));

// The left button steps down, so on the sign it negates 5. Clicking again on -5 changes nothing.
TEST(DigitalPanelMouse, LeftClickOnTheSignNegates) {
  SimulatedPanel panel;
  panel.SetValue(5);
  panel.PointAtColumn(-1);
  panel.MouseDown(MouseButton::Left, 3, 10);
  panel.AdvanceTo(100);
  panel.MouseUp(MouseButton::Left, 3, 10);
  EXPECT_EQ(panel.Value(), -5);
  panel.MouseDown(MouseButton::Left, 3, 10);
  panel.MouseUp(MouseButton::Left, 3, 10);
  EXPECT_EQ(panel.Value(), -5);
}

// Released before the first tick at 300 ms, the press steps once at release.
TEST(DigitalPanelMouse, AClickStepsOnceAtRelease) {
  SimulatedPanel panel;
  panel.SetValue(1);
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Right, 20, 10);
  EXPECT_EQ(panel.Value(), 1);
  EXPECT_TRUE(panel.TimerEnabled());
  EXPECT_EQ(panel.TimerInterval(), 300);
  panel.AdvanceTo(100);
  panel.MouseUp(MouseButton::Right, 20, 10);
  EXPECT_EQ(panel.Value(), 2);
  EXPECT_FALSE(panel.TimerEnabled());
  ASSERT_EQ(panel.scrolls.size(), 1u);
  EXPECT_EQ(panel.scrolls[0], std::make_pair(0, 1));
}

// The first tick comes at 300 ms and then every 200 ms, so 1 steps to 5. The release adds nothing.
TEST(DigitalPanelMouse, AOneSecondHoldStepsFourTimesAndNotAtRelease) {
  SimulatedPanel panel;
  panel.SetValue(1);
  panel.PointAtColumn(0);
  std::vector<int> tickTimes;
  panel.OnValueScroll = [&](DigitalPanelModel&, int, int) { tickTimes.push_back(panel.nowMs); };
  panel.MouseDown(MouseButton::Right, 20, 10);
  panel.AdvanceTo(1000);
  panel.MouseUp(MouseButton::Right, 20, 10);
  EXPECT_EQ(tickTimes, (std::vector<int>{300, 500, 700, 900}));
  EXPECT_EQ(panel.Value(), 5);
  EXPECT_FALSE(panel.TimerEnabled());
}

// With InverseControl on, the left button steps up. Ticks at 300 and 500 ms take 0 to 2, while
// each scroll reports -1.
TEST(DigitalPanelMouse, InverseControlStepsUpWhileTheLeftButtonIsHeld) {
  SimulatedPanel panel;
  panel.SetInverseControl(true);
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Left, 20, 10);
  panel.AdvanceTo(550);
  panel.MouseUp(MouseButton::Left, 20, 10);
  EXPECT_EQ(panel.Value(), 2);
  for (const auto& [place, direction] : panel.scrolls) EXPECT_EQ(direction, -1);  // the captured direction
}

// Released at x 200, past the 122-wide panel, the timer keeps running. Ticks at 300, 500, 700 and
// 900 ms take 0 to 4.
TEST(DigitalPanelMouse, AReleaseOutsideLeavesTheRepeatLatched) {
  SimulatedPanel panel;
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Right, 20, 10);
  panel.AdvanceTo(400);
  panel.MouseUp(MouseButton::Right, 200, 10);
  EXPECT_TRUE(panel.TimerEnabled());
  panel.AdvanceTo(1000);
  EXPECT_EQ(panel.Value(), 4);                  // 300, 500, 700, 900
  panel.MouseDown(MouseButton::Right, 20, 10);  // a second press stops it
  EXPECT_FALSE(panel.TimerEnabled());
}

// All four ways of stepping are blocked.
TEST(DigitalPanelMouse, EnableScrollFalseChangesNothing) {
  SimulatedPanel panel;
  panel.SetEnableScroll(false);
  panel.SetValue(1);
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Right, 20, 10);
  panel.AdvanceTo(1000);
  panel.MouseUp(MouseButton::Right, 20, 10);
  panel.MouseWheel(120);
  panel.ValueScroll(0, 1);
  EXPECT_EQ(panel.Value(), 1);
  EXPECT_TRUE(panel.scrolls.empty());
}

TEST(DigitalPanelMouse, MouseEventsAreRaisedWithTheSameArguments) {
  SimulatedPanel panel;
  std::vector<int> seen;
  panel.OnMouseDown = [&](DigitalPanelModel& sender, MouseButton button, int x, int y) {
    EXPECT_EQ(&sender, &panel);
    seen.insert(seen.end(), {static_cast<int>(button), x, y});
  };
  panel.OnMouseUp = panel.OnMouseDown;
  panel.MouseDown(MouseButton::Middle, 7, 8);
  panel.MouseUp(MouseButton::Middle, 7, 8);
  EXPECT_EQ(seen, (std::vector<int>{2, 7, 8, 2, 7, 8}));
}

// The timer is stopped before the handler's exception leaves AdvanceTo.
TEST(DigitalPanelMouse, AnErrorInATickStopsTheRepeatAndPropagates) {
  SimulatedPanel panel;
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Right, 20, 10);
  panel.OnValueScroll = [](DigitalPanelModel&, int, int) { throw std::runtime_error("handler"); };
  EXPECT_THROW(panel.AdvanceTo(400), std::runtime_error);
  EXPECT_FALSE(panel.TimerEnabled());
}

// Column 4 at +123.45 adds 0.1. Column 0 turned down subtracts 100.
TEST(DigitalPanelWheel, StepsTheDigitUnderThePointer) {
  SimulatedPanel panel;
  panel.SetValue(123.45);
  panel.PointAtColumn(4);
  panel.MouseWheel(120);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 123.55);
  panel.PointAtColumn(0);
  panel.MouseWheel(-120);
  EXPECT_DOUBLE_EQ(static_cast<double>(panel.Value()), 23.55);
  EXPECT_EQ(panel.scrolls.back(), std::make_pair(0, -1));
}

TEST(DigitalPanelWheel, AWheelTurnElsewhereChangesNothing) {
  SimulatedPanel panel;
  panel.SetValue(1);
  panel.pointerX.reset();
  panel.MouseWheel(120);
  EXPECT_EQ(panel.Value(), 1);
  EXPECT_TRUE(panel.scrolls.empty());
}

// With zero cell widths no column can be found, so nothing moves and CursorPlace stays 0.
TEST(DigitalPanelWheel, BeforeTheFirstPaintNothingHappens) {
  SimulatedPanel panel;
  panel.SetCellWidths(0, 0);
  panel.SetValue(1);
  panel.pointerX = 30;
  panel.MouseWheel(120);
  panel.ChangeValueExt(1);
  panel.MouseDown(MouseButton::Right, 30, 10);
  EXPECT_EQ(panel.Value(), 1);
  EXPECT_EQ(panel.CursorPlace(), 0);
}

TEST(DigitalPanelWheel, OverALatchedRepeatItOnlyStopsIt) {
  SimulatedPanel panel;
  panel.SetValue(1);
  panel.PointAtColumn(0);
  panel.MouseDown(MouseButton::Right, 20, 10);
  // The release outside still steps once, from 1 to 2, and leaves the repeat running.
  panel.MouseUp(MouseButton::Right, 500, 10);  // outside: latched, one click step
  ASSERT_TRUE(panel.TimerEnabled());
  ASSERT_EQ(panel.Value(), 2);
  panel.MouseWheel(120);
  EXPECT_FALSE(panel.TimerEnabled());
  EXPECT_EQ(panel.Value(), 2);
}

// The column is (x - frame) / cell - SignColumn. x 35 gives (35 - 5) / 10 - 1 = 2, and x 34 gives
// 1. An x left of the text counts as the sign column.
TEST(DigitalPanelPointer, TheColumnComesFromTheCellWidthAndTheFrame) {
  SimulatedPanel panel;
  panel.pointerX = 0;  // left of the text: raised to 0, the sign column
  panel.ChangeValueExt(-1);
  EXPECT_EQ(panel.CursorPlace(), -1);
  panel.pointerX = 5 + 10 * 3;
  panel.ChangeValueExt(1);
  EXPECT_EQ(panel.CursorPlace(), 2);
  // The new bevels still make a 5-pixel frame, so the same x maps to the same column.
  panel.SetBevels(BevelCut::Lowered, BevelCut::Raised, 2, 1);  // frame 2 + 2 + 1
  panel.pointerX = 5 + 10 * 3;
  panel.ChangeValueExt(1);
  EXPECT_EQ(panel.CursorPlace(), 2);
  panel.pointerX = 4 + 10 * 3;
  panel.ChangeValueExt(1);
  EXPECT_EQ(panel.CursorPlace(), 1);
}

}  // namespace
}  // namespace sondral
