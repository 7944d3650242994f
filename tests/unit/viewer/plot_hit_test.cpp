/*
 * Checks PlotAt, which maps a window point to the plot under it in the fixed two-box layout below.
 * Each case gives a point, whether a sample and a spectrum exist, and the plot expected. Together
 * the cases show that a box holds its left and top edges but not its right and bottom ones, and
 * that a plot counts only once its data exists.
 */
#include "viewer/plot_hit.h"

#include <gtest/gtest.h>

#include <string>

namespace sondral {
namespace {

struct HitCase {
  const char* name;
  int x;
  int y;
  bool hasSample;
  bool hasSpectrum;
  PlotKind plot;
};

// Makes gtest print only the case's name in failure messages and parameter listings.
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

// The window's layout at 800 x 560: the waveform above, the spectrum below, 40 pixels between them.
const PlotBoxes boxes{{60, 46, 776, 258}, {60, 298, 776, 510}};

class PlotHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(PlotHit, FindsThePlotUnderThePoint) {
  const HitCase& c = GetParam();
  EXPECT_EQ(PlotAt(boxes, c.x, c.y, c.hasSample, c.hasSpectrum), c.plot);
}

// Traced against the boxes: x = 776 equals the waveform's right value and misses, while 775 hits.
// y = 280 lies between 258 and 298, in the gap between the plots. Without a spectrum, a point
// inside the spectrum box gives None, but the waveform can still be hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotHit,
    ::testing::Values(HitCase{"WaveformMiddle", 400, 150, true, true, PlotKind::Waveform},
                      HitCase{"WaveformTopLeftCornerIsInside", 60, 46, true, true, PlotKind::Waveform},
                      HitCase{"WaveformRightEdgeIsOutside", 776, 150, true, true, PlotKind::None},
                      HitCase{"WaveformLastColumnIsInside", 775, 257, true, true, PlotKind::Waveform},
                      HitCase{"WaveformBottomEdgeIsOutside", 400, 258, true, true, PlotKind::None},
                      HitCase{"LeftOfBothPlots", 59, 150, true, true, PlotKind::None},
                      HitCase{"GapBetweenThePlots", 400, 280, true, true, PlotKind::None},
                      HitCase{"SpectrumTopEdgeIsInside", 400, 298, true, true, PlotKind::Spectrum},
                      HitCase{"SpectrumLastRowIsInside", 400, 509, true, true, PlotKind::Spectrum},
                      HitCase{"BelowTheSpectrum", 400, 510, true, true, PlotKind::None},
                      HitCase{"NegativePoint", -1, -1, true, true, PlotKind::None},
                      HitCase{"WaveformBeforeTheSampleIsRead", 400, 150, false, false, PlotKind::None},
                      HitCase{"SpectrumWhileItIsComputed", 400, 400, true, false, PlotKind::None},
                      HitCase{"WaveformWhileTheSpectrumIsComputed", 400, 150, true, false, PlotKind::Waveform}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sondral
