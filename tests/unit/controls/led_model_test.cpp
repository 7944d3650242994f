#include "controls/led_model.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

TEST(LedGeometry, DefaultThirteenPixels) {
  const LedGeometry g = ComputeLedGeometry(13, 13);
  EXPECT_EQ(g.reflexInset, 3);
  EXPECT_EQ(g.penWidth, 1);
  EXPECT_EQ(g.body, (Rect{0, 0, 13, 13}));
  EXPECT_FALSE(g.small);
  EXPECT_EQ(g.reflex.box, (Rect{3, 3, 10, 10}));
  EXPECT_EQ(g.reflex.start, (Point{6, 0}));
  EXPECT_EQ(g.reflex.end, (Point{0, 8}));
  EXPECT_EQ(g.reflexPenWidth, 1);
}

TEST(LedGeometry, TenPixelsTakeTheSmallPath) {
  const LedGeometry g = ComputeLedGeometry(10, 10);
  EXPECT_TRUE(g.small);
  EXPECT_EQ(g.body, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(g.reflexPenWidth, 1);
  EXPECT_TRUE(ComputeLedGeometry(20, 11).small);
}

TEST(LedGeometry, FortyIsReducedToThirty) {
  const LedGeometry g = ComputeLedGeometry(40, 40);
  EXPECT_EQ(g.width, 30);
  EXPECT_EQ(g.height, 30);
  EXPECT_EQ(g.penWidth, 2);
  EXPECT_EQ(g.body, (Rect{1, 1, 29, 29}));
  EXPECT_EQ(g.reflexInset, 6);
  EXPECT_EQ(g.reflexPenWidth, 3);
  EXPECT_EQ(g.reflex.end, (Point{0, 20}));
}

TEST(LedShades, GreenGivesTheLightAndDarkShades) {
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
  led.MouseWheel(-120);
  led.MouseWheel(240);
  led.MouseWheel(0);
  EXPECT_EQ(directions, (std::vector<int>{-1, 1, -1}));
}

TEST(LedModel, WritersRepaintOnlyOnChange) {
  RecordingLed led;
  led.SetOn(true);
  led.SetColorOn(Rgb(255, 0, 0));
  EXPECT_EQ(led.repaints, 0);
  led.SetColorOn(Rgb(0, 255, 0));
  EXPECT_EQ(led.repaints, 1);
  EXPECT_EQ(led.DarkColor(), Rgb(0, 106, 0));
}

TEST(LedModel, ASystemColourIsResolvedBeforeItsShades) {
  LedModel led([](Color c) { return c == clBtnFace ? Rgb(0, 255, 0) : PlainRgb(c); });
  led.SetColorOn(clBtnFace);
  EXPECT_EQ(led.HighlightColor(), Rgb(170, 255, 170));
  EXPECT_EQ(led.DarkColor(), Rgb(0, 106, 0));
}

}  // namespace
}  // namespace sondral
