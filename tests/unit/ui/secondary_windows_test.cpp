// The numbers behind the About window and the farewell splash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <new>

#include "tests/fakes/recording_message_boxes.h"
#include "ui/farewell_outline.h"
#include "ui/lobed_outline.h"
#include "ui/memory_figures.h"

namespace sondral {
namespace {

TEST(LobedOutline, LiesOnTheScallopedEllipseOfTheDesignSize) {
  // One point per degree, from 0 to 360 inclusive, about the centre (161, 91), which is half of
  // 322 by 183, truncated. Points 0 and 180 lie on row 91, and point 90 lies on column 161.
  const std::vector<OutlinePoint> points = BuildLobedOutline(322, 183);
  ASSERT_EQ(points.size(), 361u);
  EXPECT_EQ(points[0], (OutlinePoint{312, 91}));
  EXPECT_EQ(points[90], (OutlinePoint{161, 176}));
  EXPECT_EQ(points[180], (OutlinePoint{9, 91}));
  EXPECT_EQ(points[9], (OutlinePoint{320, 105})) << "full size at 9 degrees";
  EXPECT_EQ(points[360].x, points[0].x);
  EXPECT_LE(std::abs(points[360].y - points[0].y), 1) << "the last point closes the figure up to rounding";
}

TEST(SplashOutline, IsTheLobedOutlineWithoutAWord) {
  testing::RecordingMessageBoxes messages;
  // The builder is passed in, so the farewell's handling of a failing builder can be tested apart
  // from the outline itself.
  const std::vector<OutlinePoint> points =
      BuildFarewellOutline(322, 183, messages, [](std::int32_t w, std::int32_t h) { return BuildLobedOutline(w, h); });
  EXPECT_EQ(points, BuildLobedOutline(322, 183));
  EXPECT_TRUE(messages.shown.empty());
}

TEST(SplashOutline, PointsThatCannotBeAllocatedAreToldAndLeaveTheRectangle) {
  testing::RecordingMessageBoxes messages;
  std::pair<std::int32_t, std::int32_t> askedFor;
  const std::vector<OutlinePoint> points =
      BuildFarewellOutline(322, 183, messages, [&](std::int32_t w, std::int32_t h) -> std::vector<OutlinePoint> {
        askedFor = {w, h};
        throw std::bad_alloc();
      });
  EXPECT_TRUE(points.empty()) << "no region, no band";
  EXPECT_EQ(askedFor, std::make_pair(322, 183));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Not Enough Memory!"});
}

TEST(MemoryFigures, FollowTheirArithmeticAndPattern) {
  // The expected texts work out as follows. physMem is total / 1024 (134217728 gives 131,072) and
  // frePhys is available / 1024. availPhys is physMem × (100 − load) / 100, rounded (48,497 for
  // load 63). freeRes is physMem cut to whole hundreds times load / 100 (131,000 × 63 / 100 =
  // 82,530). In the last case, 1023 and 512 bytes both show 0 KB, yet availPhys rounds 0.999 up to
  // 1.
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
  // Halves round away from zero, and the thousands separator is the one passed in.
  EXPECT_EQ(FormatKilobytes(1234567.5, '.'), "1.234.568 KB");
  EXPECT_EQ(FormatKilobytes(999, ','), "999 KB");
}

// Values beyond what a long long holds (or no number at all) still print: saturated at its limits.
TEST(MemoryFigures, ExtremeValuesSaturateAndPrint) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // 0x1.fffffffffffffp62 is 2^63 − 1024, which a long long holds exactly, so it prints as itself
  // rather than saturating; NaN prints as 0.
  const struct {
    const char* name;
    double kilobytes;
    const char* text;
  } cases[] = {
      {"far beyond", 1e30, "9,223,372,036,854,775,807 KB"},
      {"2^63 exactly", 0x1p63, "9,223,372,036,854,775,807 KB"},
      {"largest double below 2^63", 0x1.fffffffffffffp62, "9,223,372,036,854,774,784 KB"},
      {"infinity", infinity, "9,223,372,036,854,775,807 KB"},
      {"-2^63 exactly: the most negative value", -0x1p63, "-9,223,372,036,854,775,808 KB"},
      {"far below", -1e30, "-9,223,372,036,854,775,808 KB"},
      {"minus infinity", -infinity, "-9,223,372,036,854,775,808 KB"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), "0 KB"},
      {"minus a half rounds away from zero", -0.5, "-1 KB"},
      {"minus less than a half", -0.4, "0 KB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatKilobytes(c.kilobytes, ','), c.text) << c.name;
  }
}

// A system's odd figures: a load above 100 percent is read from the bytes free, the largest total does not wrap.
TEST(MemoryFigures, OddMemoryStatusStillGivesFigures) {
  constexpr std::uint64_t largest = ~std::uint64_t{0};
  // With a load above 100, the share in use comes from the bytes free: 2 of 8 GB free gives 75
  // percent, so freeRes is 8,388,600 × 0.75 = 6,291,450. The largest total, 2^64 − 1 bytes, shows
  // as 2^54 KB rather than wrapping.
  const struct {
    const char* name;
    MemoryStatus status;
    MemoryFigures figures;
  } cases[] = {
      {"load 250 percent", {250, 8ull << 30, 0}, {"8,388,608 KB", "0 KB", "8,388,600 KB", "0 KB"}},
      {"largest load", {0xFFFFFFFF, 8ull << 30, 0}, {"8,388,608 KB", "0 KB", "8,388,600 KB", "0 KB"}},
      {"load 250 percent, a quarter free",
       {250, 8ull << 30, 2ull << 30},
       {"8,388,608 KB", "2,097,152 KB", "6,291,450 KB", "2,097,152 KB"}},
      {"largest total, half in use",
       {50, largest, largest},
       {"18,014,398,509,481,984 KB", "18,014,398,509,481,984 KB", "9,007,199,254,740,950 KB",
        "9,007,199,254,740,992 KB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryFigures figures = ComputeMemoryFigures(c.status, ',');
    EXPECT_EQ(figures.physMem, c.figures.physMem);
    EXPECT_EQ(figures.frePhys, c.figures.frePhys);
    EXPECT_EQ(figures.freeRes, c.figures.freeRes);
    EXPECT_EQ(figures.availPhys, c.figures.availPhys);
  }
}

}  // namespace
}  // namespace sondral
