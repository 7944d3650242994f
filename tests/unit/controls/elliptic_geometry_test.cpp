/*
 * Checks the elliptic panel's ring layout, its colour gradient, the arcs that draw a bevel, and
 * EllipticPanelModel's property behaviour. Ring insets and the picture offset come from
 * EllipticWidths. BuildGradient makes a table of lightness steps in the bevel's hue and
 * saturation. BevelSegments maps that table's indices onto arcs around the four sides. A recording
 * subclass counts Repaint and ApplyShape calls, so the model tests can see which writers trigger
 * which.
 */
#include "controls/elliptic_geometry.h"

#include <gtest/gtest.h>

#include "controls/elliptic_panel_model.h"
#include "controls/rgbtohls.h"

namespace sondral {
namespace {

// Same widths and cuts as the model's defaults, with a picture offset of 12.
const EllipticWidths kDefaults{3, 3, 3, BevelCut::Lowered, BevelCut::Raised};

TEST(EllipticRings, DefaultsStackFromTheRimInward) {
  // 12 is four stacked widths of 3: outer bevel, border, inner bevel and bar.
  EXPECT_EQ(PictureOffset(kDefaults), 12);
  // A ring's pen straddles its inset: border 3..6 around 5, bar 9..12 around 11 (pen 3: inset - 1 .. inset + 2).
  EXPECT_EQ(BorderRing(kDefaults).inset, 5);
  EXPECT_EQ(BorderRing(kDefaults).penWidth, 3);
  EXPECT_EQ(BarRing(kDefaults).inset, 11);
  EXPECT_EQ(InnerBevelOffset(kDefaults), 6);
}

// Dropping the outer bevel moves the border and bar in by 3 (5 to 2, 11 to 8) and the picture
// offset to 9, but InnerBevelOffset stays at 6.
TEST(EllipticRings, WithoutAnOuterBevelTheBorderMovesToTheRimButTheInnerBevelStays) {
  EllipticWidths w = kDefaults;
  w.bevelOuter = BevelCut::None;
  EXPECT_EQ(BorderRing(w).inset, 2);
  EXPECT_EQ(InnerBevelOffset(w), 6);
  EXPECT_EQ(BarRing(w).inset, 8);
  EXPECT_EQ(PictureOffset(w), 9);
}

// A Space cut still takes its width, so the offset stays at 12.
TEST(EllipticRings, ASpaceBevelCountsLikeAnyOther) {
  EllipticWidths w = kDefaults;
  w.bevelInner = BevelCut::Space;
  EXPECT_EQ(PictureOffset(w), 12);
}

// Autosize adds twice the picture offset: 100 + 24 = 124 and 60 + 24 = 84. The given size (90, 70)
// is kept when either flag is false or the picture width is zero.
TEST(EllipticSize, AutosizeFitsTheBitmapPlusTheRings) {
  EXPECT_EQ(EllipticSize(kDefaults, true, true, {100, 60}, {100, 100}).width, 124);
  EXPECT_EQ(EllipticSize(kDefaults, true, true, {100, 60}, {100, 100}).height, 84);
  EXPECT_EQ(EllipticSize(kDefaults, false, true, {100, 60}, {90, 70}).width, 90);
  EXPECT_EQ(EllipticSize(kDefaults, true, false, {100, 60}, {90, 70}).height, 70);  // not a bitmap
  EXPECT_EQ(EllipticSize(kDefaults, true, true, {0, 60}, {90, 70}).width, 90);
}

int LightnessOf(Color c) { return UnpackHls(ColorToHls(c)).lightness; }

// Hue and saturation come from the bevel colour, and lightness runs from 240 downward. With 30
// steps the last entry lands at 19, one below BrightMin, while 50 steps end exactly at 20.
TEST(Gradient, ThirtyStepsEndBelowBrightMinBySinglePrecision) {
  const Color bevel = Rgb(128, 0, 0);
  const Hls hls = UnpackHls(ColorToHls(bevel));
  const GradientTable thirty = BuildGradient(bevel, 20, 240, 30, true);
  EXPECT_EQ(thirty[0], HlsToColor(static_cast<std::int16_t>(hls.hue), 240, static_cast<std::int16_t>(hls.saturation)));
  EXPECT_EQ(thirty[29], HlsToColor(static_cast<std::int16_t>(hls.hue), 19, static_cast<std::int16_t>(hls.saturation)));
  const GradientTable fifty = BuildGradient(bevel, 20, 240, 50, true);
  EXPECT_EQ(fifty[49], HlsToColor(static_cast<std::int16_t>(hls.hue), 20, static_cast<std::int16_t>(hls.saturation)));
}

// Descending runs from BrightMax down, ascending from BrightMin up. For pure blue the first
// ascending entry has hue 160, lightness 20 and saturation 240.
TEST(Gradient, DescendingRunsFromLightToDarkAndAscendingBack) {
  const GradientTable down = BuildGradient(Rgb(0, 0, 255), 20, 240, 50, true);
  const GradientTable up = BuildGradient(Rgb(0, 0, 255), 20, 240, 50, false);
  for (int i = 1; i < 50; ++i) {
    EXPECT_LE(LightnessOf(down[i]), LightnessOf(down[i - 1])) << i;
    EXPECT_GE(LightnessOf(up[i]), LightnessOf(up[i - 1])) << i;
  }
  EXPECT_EQ(up[0], HlsToColor(160, 20, 240));
}

// A grey has no saturation, so every shade keeps the three channels equal.
TEST(Gradient, AGreyBevelGivesGreyShades) {
  const GradientTable grey = BuildGradient(Rgb(100, 100, 100), 20, 240, 50, true);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(RedOf(grey[i]), GreenOf(grey[i])) << i;
    EXPECT_EQ(GreenOf(grey[i]), BlueOf(grey[i])) << i;
  }
}

// With 50 steps, each side takes 25 arcs plus one closing arc, 101 in all, each stepping 100 / 25
// = 4 along the side. Colour indices climb 0..49 down the left and along the bottom, then fall
// 49..25 up the right and 25..0 across the top. Pen 3 with offset 0 insets the box by 2.
TEST(BevelSegments, CoverTheFourSidesWithTwoGPlusOneArcs) {
  const std::vector<BevelSegment> segments = BevelSegments(100, 100, 50, true, 3, 0);
  ASSERT_EQ(segments.size(), 101u);
  const Rect box{2, 2, 98, 98};
  for (const BevelSegment& s : segments) EXPECT_EQ(s.arc.box, box);
  // Left side from the top corner down, in steps of 100 / 25 = 4.
  EXPECT_EQ(segments[0].arc.start, (Point{0, 0}));
  EXPECT_EQ(segments[0].arc.end, (Point{0, 4}));
  EXPECT_EQ(segments[0].colorIndex, 0);
  EXPECT_EQ(segments[24].arc.end, (Point{0, 100}));
  // Bottom, i = 25 .. 49.
  EXPECT_EQ(segments[25].arc.start, (Point{0, 100}));
  EXPECT_EQ(segments[25].colorIndex, 25);
  EXPECT_EQ(segments[49].colorIndex, 49);
  // Right side from the bottom up, i = 49 down to 25.
  EXPECT_EQ(segments[50].arc.start, (Point{100, 100}));
  EXPECT_EQ(segments[50].colorIndex, 49);
  EXPECT_EQ(segments[74].colorIndex, 25);
  // Top from the right corner leftward, i = 25 down to 0.
  EXPECT_EQ(segments[75].arc.start, (Point{100, 0}));
  EXPECT_EQ(segments[75].colorIndex, 25);
  EXPECT_EQ(segments[100].colorIndex, 0);
}

// A lowered bevel reverses the colour order. Offset 6 adds to the inset of 2 to give 8, and the
// step 80 / 25 is cut to 3.
TEST(BevelSegments, ALoweredBevelReversesTheColoursAndTheOffsetShrinksTheBox) {
  const std::vector<BevelSegment> segments = BevelSegments(100, 80, 50, false, 3, 6);
  EXPECT_EQ(segments[0].colorIndex, 49);
  EXPECT_EQ(segments[49].colorIndex, 0);
  EXPECT_EQ(segments[0].arc.box, (Rect{8, 8, 92, 72}));
  EXPECT_EQ(segments[1].arc.start, (Point{0, 3}));  // 80 / 25 = 3.2
}

// Replaces drawing and reshaping with counters, so tests see how often the model asks for each.
class RecordingEllipticPanel : public EllipticPanelModel {
 public:
  using EllipticPanelModel::EllipticPanelModel;
  int repaints = 0;
  int shapes = 0;

 protected:
  void Repaint() override { ++repaints; }
  void ApplyShape() override { ++shapes; }
};

TEST(EllipticPanelModel, StartsWithThePublishedDefaults) {
  EllipticPanelModel panel;
  EXPECT_FALSE(panel.Autosize());
  EXPECT_EQ(panel.BevelColor(), 0x000080u);
  EXPECT_EQ(panel.BorderColor(), 0x808000u);
  EXPECT_EQ(panel.EBarWidth(), 3);
  EXPECT_EQ(panel.EBevelWidth(), 3);
  EXPECT_EQ(panel.EBorderWidth(), 3);
  EXPECT_EQ(panel.GradSteps(), 50);
  EXPECT_EQ(panel.EBevelInner(), BevelCut::Lowered);
  EXPECT_EQ(panel.EBevelOuter(), BevelCut::Raised);
  EXPECT_EQ(panel.BrightMin(), 20);
  EXPECT_EQ(panel.BrightMax(), 240);
  EXPECT_EQ(panel.PictureOffset(), 12);
  EXPECT_FALSE(panel.GradientDirty());
}

// Writers clamp GradSteps to 10..240, brightness to 0..240 and widths to no less than 0.
TEST(EllipticPanelModel, WritersClamp) {
  RecordingEllipticPanel panel;
  panel.SetGradSteps(5);
  EXPECT_EQ(panel.GradSteps(), 10);
  panel.SetGradSteps(300);
  EXPECT_EQ(panel.GradSteps(), 240);
  panel.SetBrightMax(-4);
  EXPECT_EQ(panel.BrightMax(), 0);
  panel.SetBrightMin(999);
  EXPECT_EQ(panel.BrightMin(), 240);
  panel.SetEBarWidth(-2);
  EXPECT_EQ(panel.EBarWidth(), 0);
}

// A colour change repaints once without a reshape and marks the gradient dirty. Reading
// CurrentGradient rebuilds it and clears the mark. Writing the same colour again does not repaint.
TEST(EllipticPanelModel, ColourWritesRepaintAndRebuildTheGradientLazily) {
  RecordingEllipticPanel panel;
  panel.SetBevelColor(Rgb(0, 0, 255));
  EXPECT_TRUE(panel.GradientDirty());
  EXPECT_EQ(panel.repaints, 1);
  EXPECT_EQ(panel.shapes, 0);
  EXPECT_EQ(panel.CurrentGradient()[0], HlsToColor(160, 240, 240));
  EXPECT_FALSE(panel.GradientDirty());
  panel.SetBevelColor(Rgb(0, 0, 255));
  EXPECT_EQ(panel.repaints, 1);
}

// Six writes give six reshapes: five width and bevel writers plus the first SetAutosize, while the
// repeated true adds none.
TEST(EllipticPanelModel, WidthAndBevelWritesReshape) {
  RecordingEllipticPanel panel;
  panel.SetEBevelWidth(4);
  panel.SetEBorderWidth(4);
  panel.SetEBarWidth(4);
  panel.SetEBevelInner(BevelCut::None);
  panel.SetEBevelOuter(BevelCut::Lowered);
  panel.SetAutosize(true);
  panel.SetAutosize(true);
  EXPECT_EQ(panel.shapes, 6);
}

// The constructor's resolver maps a system colour to RGB before the HLS conversion, so clBtnShadow
// builds the green gradient with hue 80.
TEST(EllipticPanelModel, ASystemBevelColourIsResolvedBeforeHls) {
  RecordingEllipticPanel panel([](Color c) { return c == clBtnShadow ? Rgb(0, 128, 0) : PlainRgb(c); });
  panel.SetBevelColor(clBtnShadow);
  EXPECT_EQ(panel.CurrentGradient()[0], BuildGradient(Rgb(0, 128, 0), 20, 240, 50, true)[0]);
  EXPECT_EQ(UnpackHls(ColorToHls(panel.CurrentGradient()[10])).hue, 80);
}

}  // namespace
}  // namespace sondral
