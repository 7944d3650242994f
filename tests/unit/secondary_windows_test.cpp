// The numbers behind the About window and the farewell splash.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/lobed_outline.h"
#include "ui/memory_figures.h"

namespace sondral {
namespace {

TEST(LobedOutline, LiesOnTheScallopedEllipseOfTheDesignSize) {
  // Gives one point per degree from 0 through 360, so the last point returns to the first up to
  // rounding. On the 322 × 183 size, the 0° and 180° points both sit at y = 91, half the height.
  const std::vector<OutlinePoint> points = BuildLobedOutline(322, 183);
  ASSERT_EQ(points.size(), 361u);
  EXPECT_EQ(points[0], (OutlinePoint{312, 91}));
  EXPECT_EQ(points[90], (OutlinePoint{161, 176}));
  EXPECT_EQ(points[180], (OutlinePoint{9, 91}));
  EXPECT_EQ(points[9], (OutlinePoint{320, 105})) << "full size at 9 degrees";
  EXPECT_EQ(points[360].x, points[0].x);
  EXPECT_LE(std::abs(points[360].y - points[0].y), 1) << "the last point closes the figure up to rounding";
}

// The expected strings fit this arithmetic: total and available are truncated to whole KB. freeRes
// is whole-KB total / 100 × load (1310 × 63 = 82530). availPhys is total KB × (100 − load) / 100,
// rounded (131072 × 0.37 → 48497). FormatKilobytes rounds to whole KB and groups digits with the
// given separator.
TEST(MemoryFigures, FollowTheirArithmeticAndPattern) {
  const struct {
    MemoryStatus status;
    MemoryFigures figures;
  } cases[] = {
      // load, total, available
      {{63, 134217728, 50331648}, {"131,072 KB", "49,152 KB", "82,530 KB", "48,497 KB"}},
      {{100, 134217728, 0}, {"131,072 KB", "0 KB", "131,000 KB", "0 KB"}},
      {{50, 8ull << 30, 3ull << 30}, {"8,388,608 KB", "3,145,728 KB", "4,194,300 KB", "4,194,304 KB"}},
      {{0, 1023, 512}, {"0 KB", "0 KB", "0 KB", "1 KB"}},
  };
  for (const auto& c : cases) {
    const MemoryFigures figures = ComputeMemoryFigures(c.status, ',');
    EXPECT_EQ(figures.physMem, c.figures.physMem);
    EXPECT_EQ(figures.frePhys, c.figures.frePhys);
    EXPECT_EQ(figures.freeRes, c.figures.freeRes);
    EXPECT_EQ(figures.availPhys, c.figures.availPhys);
  }
  EXPECT_EQ(FormatKilobytes(1234567.5, '.'), "1.234.568 KB");
  EXPECT_EQ(FormatKilobytes(999, ','), "999 KB");
}

}  // namespace
}  // namespace sondral
