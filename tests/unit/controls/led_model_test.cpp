/*
 * Checks the LED model. ComputeLedGeometry turns a requested size into the lamp's body, reflex arc
 * and pen widths. ComputeLedShades derives highlight and dark colours from a colour. LedModel ties
 * these to clicks, the wheel and its setters. RecordingLed counts repaints so the tests can tell
 * which writes trigger one. The table-driven test compares each LedGeometry field for each named
 * row.
 */
#include "controls/led_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace sondral {
namespace {

struct LedGeometryCase {
  const char* name;
  // Requested size; the answered size can differ, as the forty-pixel row shows.
  int width;  // asked for
  int height;
  LedGeometry expected;
};

// Lets gtest print the row name when a parameterised case fails.
void PrintTo(const LedGeometryCase& c, std::ostream* out) { *out << c.name; }

class LedGeometryTable : public ::testing::TestWithParam<LedGeometryCase> {};

TEST_P(LedGeometryTable, FollowsTheSizeItIsGiven) {
  const LedGeometryCase& c = GetParam();
  // In every row the reflex box is inset on each side by the reflex inset, its start lies at half
  // the width on the top edge, and its end lies on the left edge. A 40 x 40 request comes back as
  // 30 x 30, with a pen of 2 and the body inset by 1.
  const LedGeometry g = ComputeLedGeometry(c.width, c.height);
  EXPECT_EQ(g.width, c.expected.width);
  EXPECT_EQ(g.height, c.expected.height);
  EXPECT_EQ(g.reflexInset, c.expected.reflexInset);
  EXPECT_EQ(g.penWidth, c.expected.penWidth);
  EXPECT_EQ(g.body, c.expected.body);
  EXPECT_EQ(g.small, c.expected.small);
  EXPECT_EQ(g.reflex.box, c.expected.reflex.box);
  EXPECT_EQ(g.reflex.start, c.expected.reflex.start);
  EXPECT_EQ(g.reflex.end, c.expected.reflex.end);
  EXPECT_EQ(g.reflexPenWidth, c.expected.reflexPenWidth);
}

// Rows: width, height, reflex inset, pen width, body, small, reflex arc (box, start, end), reflex pen width.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LedGeometryTable,
    ::testing::Values(LedGeometryCase{"DefaultThirteenPixels",
                                      13,
                                      13,
                                      {13, 13, 3, 1, {0, 0, 13, 13}, false, {{3, 3, 10, 10}, {6, 0}, {0, 8}}, 1}},
                      LedGeometryCase{"TenPixelsTakeTheSmallPath",
                                      10,
                                      10,
                                      {10, 10, 2, 1, {0, 0, 10, 10}, true, {{2, 2, 8, 8}, {5, 0}, {0, 6}}, 1}},
                      LedGeometryCase{"ElevenHighTakesTheSmallPathAtAnyWidth",
                                      20,
                                      11,
                                      {20, 11, 3, 1, {0, 0, 20, 11}, true, {{3, 3, 17, 8}, {10, 0}, {0, 7}}, 1}},
                      LedGeometryCase{"FortyIsReducedToThirty",
                                      40,
                                      40,
                                      {30, 30, 6, 2, {1, 1, 29, 29}, false, {{6, 6, 24, 24}, {15, 0}, {0, 20}}, 3}}),
    [](const ::testing::TestParamInfo<LedGeometryCase>& info) { return std::string(info.param.name); });

TEST(LedShades, GreenGivesTheLightAndDarkShades) {
  // These equal the HlsToColor rows for hue 80 and saturation 240 at lightness 200 and 50.
  const LedShades s = ComputeLedShades(Rgb(0, 255, 0));
  EXPECT_EQ(s.highlight, Rgb(170, 255, 170));
  EXPECT_EQ(s.dark, Rgb(0, 106, 0));
}

class RecordingLed : public LedModel {
 public:
  using LedModel::LedModel;
  int repaints = 0;

 protected:
  void Repaint() override { ++repaints; }
};

TEST(LedModel, StartsRedOnAndResponsive) {
  LedModel led;
  EXPECT_TRUE(led.On());
  EXPECT_TRUE(led.ResponseClick());
  // 0x0000FF is red, with red in the low byte. Its shades match the red rows of the HlsToColor
  // table.
  EXPECT_EQ(led.ColorOn(), 0x0000FFu);
  EXPECT_EQ(led.HighlightColor(), Rgb(255, 170, 170));
  EXPECT_EQ(led.DarkColor(), Rgb(106, 0, 0));
  EXPECT_TRUE(led.Hint.empty());
}

TEST(LedModel, AClickTogglesWhenResponsiveAndAlwaysReports) {
  RecordingLed led;
  int clicks = 0;
  led.OnClick = [&](LedModel& sender) {
    EXPECT_EQ(&sender, &led);
    ++clicks;
  };
  // The LED responds to clicks by default, so the first click turns the lamp off and repaints
  // once. With ResponseClick cleared, the second click leaves the lamp off, yet OnClick runs both
  // times.
  led.Click();
  EXPECT_FALSE(led.On());
  EXPECT_EQ(led.repaints, 1);
  led.SetResponseClick(false);
  led.Click();
  EXPECT_FALSE(led.On());
  EXPECT_EQ(clicks, 2);
}

TEST(LedModel, TheWheelReportsItsDirection) {
  LedModel led;
  std::vector<int> directions;
  led.MouseWheel(120);  // unassigned: nothing
  led.OnScroll = [&](LedModel&, int direction) { directions.push_back(direction); };
  // Only the delta's sign is reported: -120 gives -1 and 240 gives 1.
  led.MouseWheel(-120);
  led.MouseWheel(240);
  // A zero delta reports -1, the same as a downward turn.
  led.MouseWheel(0);
  EXPECT_EQ(directions, (std::vector<int>{-1, 1, -1}));
}

TEST(LedModel, WritersRepaintOnlyOnChange) {
  RecordingLed led;
  // Both writes equal the defaults (on, and red as 0x0000FF), so neither repaints.
  led.SetOn(true);
  led.SetColorOn(Rgb(255, 0, 0));
  EXPECT_EQ(led.repaints, 0);
  led.SetColorOn(Rgb(0, 255, 0));
  EXPECT_EQ(led.repaints, 1);
  // Changing the on colour also recomputes the shades.
  EXPECT_EQ(led.DarkColor(), Rgb(0, 106, 0));
}

TEST(LedModel, ASystemColourIsResolvedBeforeItsShades) {
  // The converter resolves clBtnFace to pure green and passes other colours through PlainRgb. The
  // shades come out as green's, which shows they are derived from the resolved colour.
  LedModel led([](Color c) { return c == clBtnFace ? Rgb(0, 255, 0) : PlainRgb(c); });
  led.SetColorOn(clBtnFace);
  EXPECT_EQ(led.HighlightColor(), Rgb(170, 255, 170));
  EXPECT_EQ(led.DarkColor(), Rgb(0, 106, 0));
}

}  // namespace
}  // namespace sondral
