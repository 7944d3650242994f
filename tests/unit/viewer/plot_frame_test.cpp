/*
 * Tests plot geometry. PlotFrameIn takes margins off an area but keeps at least ten columns and
 * rows, PlotInterior sits inside the frame's edge, and Contains tests a point against a box.
 * FractionAcross gives a clamped horizontal fraction, PixelOf maps a value onto a pixel axis, and
 * RowOf and LevelAtRow map between a level and a row.
 */
#include "viewer/plot_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace sondral {

// Prints a box as {left, top, right, bottom}.
void PrintTo(const PlotBox& b, std::ostream* out) {
  *out << "{" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
}

namespace {

struct FrameCase {
  const char* name;
  PlotBox area;
  PlotMargins margins;
  PlotBox frame;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class PlotFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PlotFrame, LiesInTheAreaLessTheMargins) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(PlotFrameIn(c.area, c.margins), c.frame);
}

// Quick Look's margins: its own 8 pixels besides the axes' room.
constexpr PlotMargins quickLook{60, 22, 24, 18};

// Margins are left, top, right, bottom. The defaults are 52, 22, 16, 18. When the margins leave
// too little room, the right edge goes to left + 10 (62) or the bottom to top + 10 (32).
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFrame,
    ::testing::Values(FrameCase{"QuickLookWaveformAt800By556", {0, 24, 800, 276}, quickLook, {60, 46, 776, 258}},
                      FrameCase{"QuickLookSpectrumAt800By556", {0, 276, 800, 528}, quickLook, {60, 298, 776, 510}},
                      FrameCase{"TheAxesRoomByDefault", {0, 0, 300, 200}, {}, {52, 22, 284, 182}},
                      FrameCase{"AnAreaAwayFromTheOrigin", {10, 20, 310, 220}, {}, {62, 42, 294, 202}},
                      FrameCase{"TooNarrowKeepsTenColumns", {0, 0, 50, 200}, {}, {52, 22, 62, 182}},
                      FrameCase{"TooLowKeepsTenRows", {0, 0, 300, 30}, {}, {52, 22, 284, 32}},
                      FrameCase{"NoMargins", {0, 0, 100, 50}, {0, 0, 0, 0}, {0, 0, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotFrame, TheInteriorLiesInsideTheSunkenEdge) {
  // Two pixels in on every side.
  EXPECT_EQ(PlotInterior({60, 46, 776, 258}), (PlotBox{62, 48, 774, 256}));
}

struct HitCase {
  const char* name;
  int x;
  int y;
  bool inside;
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class PlotHit : public ::testing::TestWithParam<HitCase> {};

// Quick Look's waveform at 800 x 556.
TEST_P(PlotHit, TheFrameHoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
  const HitCase& c = GetParam();
  // A box is half-open: x = right and y = bottom lie outside, while 775, 257 lies inside.
  EXPECT_EQ(Contains({60, 46, 776, 258}, c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotHit,
                         ::testing::Values(HitCase{"Middle", 400, 150, true}, HitCase{"TopLeftCorner", 60, 46, true},
                                           HitCase{"RightEdge", 776, 150, false},
                                           HitCase{"LastColumnAndRow", 775, 257, true},
                                           HitCase{"BottomEdge", 400, 258, false}, HitCase{"LeftOfIt", 59, 150, false},
                                           HitCase{"AboveIt", 400, 45, false}, HitCase{"NegativePoint", -1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The interior is 100 pixels wide, so x = 87 is 25 / 100 = 0.25. Points outside are clamped to 0
// or 1. A zero width counts as one pixel, so (6 - 5) / 1 = 1.
TEST(PlotFrame, FractionAcrossRunsFromTheInteriorsLeftToItsRightAndNoFurther) {
  const PlotBox interior{62, 48, 162, 256};
  EXPECT_DOUBLE_EQ(FractionAcross(interior, 62), 0.0);
  EXPECT_DOUBLE_EQ(FractionAcross(interior, 87), 0.25);
  EXPECT_DOUBLE_EQ(FractionAcross(interior, 162), 1.0);
  EXPECT_DOUBLE_EQ(FractionAcross(interior, 10), 0.0);
  EXPECT_DOUBLE_EQ(FractionAcross(interior, 500), 1.0);
  EXPECT_DOUBLE_EQ(FractionAcross({5, 0, 5, 10}, 6), 1.0) << "no width: one pixel's";
}

TEST(PlotFrame, PixelsRoundToTheNearestAndAnEmptyAxisMapsToItsStart) {
  // The arguments are value, low, high, start pixel and end pixel: 0.5 of 0 to 10 is 5, 0.44 gives
  // 4.4 rounded to 4, and 0.46 gives 4.6 rounded to 5. Reversed, 100 + 0.25 × (0 - 100) = 75. A
  // range from 2 to 2, or from 5 to 2, gives the start pixel, 7.
  EXPECT_EQ(PixelOf(0.5, 0, 1, 0, 10), 5);
  EXPECT_EQ(PixelOf(0.44, 0, 1, 0, 10), 4);
  EXPECT_EQ(PixelOf(0.46, 0, 1, 0, 10), 5);
  EXPECT_EQ(PixelOf(0.25, 0, 1, 100, 0), 75) << "a reversed pixel axis";
  EXPECT_EQ(PixelOf(3, 2, 2, 7, 70), 7);
  EXPECT_EQ(PixelOf(3, 5, 2, 7, 70), 7);
}

// Rows 48 (top) to 255 (bottom) for 16-bit codes.
TEST(PlotFrame, RowsAndLevelsAreEachOthersInverse) {
  // With bottom at 256 exclusive, the lowest level maps to row 255 and the highest to row 48.
  // LevelAtRow is RowOf's inverse over every row, is clamped above and below the plot, and gives
  // the low end when there is only one row.
  const PlotBox interior{62, 48, 774, 256};
  EXPECT_EQ(RowOf(interior, -32768, -32768, 32767), 255);
  EXPECT_EQ(RowOf(interior, 32767, -32768, 32767), 48);
  EXPECT_DOUBLE_EQ(LevelAtRow(interior, 255, -32768, 32767), -32768);
  EXPECT_DOUBLE_EQ(LevelAtRow(interior, 48, -32768, 32767), 32767);
  for (int y = 48; y < 256; ++y) EXPECT_EQ(RowOf(interior, LevelAtRow(interior, y, -32768, 32767), -32768, 32767), y);
  EXPECT_DOUBLE_EQ(LevelAtRow(interior, 10, -120, 0), 0) << "above the plot: its top";
  EXPECT_DOUBLE_EQ(LevelAtRow(interior, 400, -120, 0), -120) << "below it: its bottom";
  EXPECT_DOUBLE_EQ(LevelAtRow({0, 5, 10, 6}, 5, -1, 1), -1) << "a single row";
}

}  // namespace
}  // namespace sondral
