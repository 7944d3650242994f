/*
 * Checks the peak read-out taken from a spectrum's dB levels. ReadPeak picks the strongest bin,
 * the lower one on a tie, and refines it with a parabola through that bin and its two neighbours.
 * RefinePeak does the same for a given bin, but only where that bin is a peak. ReadChannelPeak
 * first looks at the channel's value extremes and, for a channel that never changes, reports
 * silence or DC instead of a peak. The texts carry two decimals, rounded as TwoDecimals rounds
 * them.
 */
#include "spectrum/peak_readout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondral {
namespace {

struct PeakCase {
  const char* name;
  std::vector<double> levels;
  double binHz;
  double frequencyHz;
  double levelDb;
  const char* text;
  const char* levelText;
};

void PrintTo(const PeakCase& c, std::ostream* out) { *out << c.name; }

class Peak : public ::testing::TestWithParam<PeakCase> {};

TEST_P(Peak, IsTheParabolaVertexOnTheDbLevels) {
  const PeakCase& c = GetParam();
  Spectrum spectrum;
  spectrum.binHz = c.binHz;
  spectrum.levelDb = c.levels;
  const std::optional<PeakReadout> peak = ReadPeak(spectrum);
  ASSERT_TRUE(peak);
  EXPECT_NEAR(peak->frequencyHz, c.frequencyHz, 1e-12);
  EXPECT_NEAR(peak->levelDb, c.levelDb, 1e-12);
  EXPECT_EQ(peak->text, c.text);
  EXPECT_EQ(peak->levelText, c.levelText);
}

// Equal neighbours give an offset of 0, so bin 2 at 2 Hz per bin reads 4 Hz. A strongest bin at
// either end lacks a neighbour and is read unrefined. For LowerOfTwoEqual the neighbours are -20
// and -1 around -1: the offset is 0.5 × (-19) / (-19) = 0.5, so the read-out is 1.5 × 4 = 6 Hz at
// -1 + 0.25 × 19 × 0.5 = 1.375 dB. In JustBelowZero, -0.001 dB prints without its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, Peak,
    ::testing::Values(
        PeakCase{"SymmetricNeighbours", {-100, -10, -4, -10, -100}, 2, 4, -4, "Peak 4.00 Hz", "-4.00 dB"},
        // offset 0.5 × (-6 + 2) / (-6 - 0 - 2) = 0.25 bin; level 0 - 0.25 × (-4) × 0.25 = 0.25 dB
        PeakCase{"HigherRightNeighbour", {-50, -6, 0, -2, -50}, 1.2, 2.7, 0.25, "Peak 2.70 Hz", "0.25 dB"},
        // offset 0.5 × (-2 + 6) / (-8) = -0.25 bin
        PeakCase{"HigherLeftNeighbour", {-50, -2, 0, -6, -50}, 1000, 1750, 0.25, "Peak 1750.00 Hz", "0.25 dB"},
        PeakCase{"FirstBinAsItIs", {0, -3, -10}, 7, 0, 0, "Peak 0.00 Hz", "0.00 dB"},
        PeakCase{"LastBinAsItIs", {-10, -3, 5.5}, 10, 20, 5.5, "Peak 20.00 Hz", "5.50 dB"},
        // equal largest levels: the lower bin, half a bin towards its equal neighbour
        PeakCase{"LowerOfTwoEqual", {-20, -1, -1, -20}, 4, 6, 1.375, "Peak 6.00 Hz", "1.38 dB"},
        PeakCase{"SingleBin", {-42.125}, 1000, 0, -42.125, "Peak 0.00 Hz", "-42.12 dB"},
        PeakCase{"JustBelowZero", {-90, -0.01, -0.001, -0.01, -90}, 0.5, 1, -0.001, "Peak 1.00 Hz", "0.00 dB"},
        PeakCase{"Ultrasound",
                 {-300, -300, -20, -300},
                 44100.0 / 1024,
                 2 * 44100.0 / 1024,
                 -20,
                 "Peak 86.13 Hz",
                 "-20.00 dB"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty level list has no strongest bin, so there is no read-out.
TEST(Peak, NoneInAnEmptySpectrum) { EXPECT_FALSE(ReadPeak(Spectrum{})); }

struct RefineCase {
  const char* name;
  std::vector<double> levels;
  std::size_t bin;
  double refinedBin;
  double levelDb;
};

void PrintTo(const RefineCase& c, std::ostream* out) { *out << c.name; }

class Refined : public ::testing::TestWithParam<RefineCase> {};

// A bin other than the strongest (the tone above DC's bins) may not be a peak at all: a parabola through it would
// put its vertex more than half a bin away, or nowhere.
TEST_P(Refined, OnlyAPeakIsRefined) {
  const RefineCase& c = GetParam();
  // RefinePeak returns the given bin and its level unchanged unless that bin is a peak.
  const RefinedPeak peak = RefinePeak(c.levels, c.bin);
  EXPECT_NEAR(peak.bin, c.refinedBin, 1e-12);
  EXPECT_NEAR(peak.levelDb, c.levelDb, 1e-12);
}

// The upper bin of an equal pair keeps bin 2 and -1 dB, while the lower bin of the same pair moves
// up to 1.5. A bin with a higher neighbour, on either slope, is not moved.
INSTANTIATE_TEST_SUITE_P(Cases, Refined,
                         ::testing::Values(RefineCase{"Peak", {-50, -6, 0, -2, -50}, 2, 2.25, 0.25},
                                           RefineCase{"FlatTopUpperOfTwo", {-50, -1, -1, -20}, 2, 2, -1},
                                           RefineCase{"LowerOfTwoEqual", {-20, -1, -1, -20}, 1, 1.5, 1.375},
                                           RefineCase{"OnARisingSlope", {0, -1, -5, -50}, 1, 1, -1},
                                           RefineCase{"OnAFallingSlope", {-50, -5, -1, 0}, 2, 2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlatCase {
  const char* name;
  ValueExtremes extremes;
  const char* text;
  const char* levelText;
};

void PrintTo(const FlatCase& c, std::ostream* out) { *out << c.name; }

class ChannelPeak : public ::testing::TestWithParam<FlatCase> {};

// A channel that never changes has no component to read out: its spectrum is all silence (-300 dB), which the
// read-out must not show as a peak.
TEST_P(ChannelPeak, SaysSilentOrDcOnlyForAChannelThatNeverChanges) {
  const FlatCase& c = GetParam();
  Spectrum spectrum;
  spectrum.binHz = 10;
  // Every bin but bin 2 is silenceDb, so a spectrum that was read can only give bin 2, which is 2
  // × 10 = 20 Hz.
  spectrum.levelDb.assign(5, silenceDb);
  spectrum.levelDb[2] = -20;  // read only when the channel moves
  const std::optional<PeakReadout> peak = ReadChannelPeak(spectrum, c.extremes);
  ASSERT_TRUE(peak);
  EXPECT_EQ(peak->text, c.text);
  EXPECT_EQ(peak->levelText, c.levelText);
}

// Equal extremes mean the channel never changed. Both zero gives Silent, and -0.0 counts as zero
// because it compares equal to 0.0. Any other constant gives DC only, and both of these have an
// empty level text. Extremes one step apart read the spectrum.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelPeak,
                         ::testing::Values(FlatCase{"AllZero", {0, 0}, "Silent", ""},
                                           FlatCase{"NegativeZeroFloat", {-0.0, 0.0}, "Silent", ""},
                                           FlatCase{"ConstantCode", {-3, -3}, "DC only", ""},
                                           FlatCase{"ConstantFloat", {0.5, 0.5}, "DC only", ""},
                                           FlatCase{"OneStepMoves", {0, 1}, "Peak 20.00 Hz", "-20.00 dB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With zero extremes but an empty spectrum there is no read-out at all, not Silent.
TEST(ChannelPeak, NoneInAnEmptySpectrum) { EXPECT_FALSE(ReadChannelPeak(Spectrum{}, {0, 0})); }

struct DecimalsCase {
  double value;
  const char* text;
};

// -0.004 rounds to zero and prints without a minus sign, while -0.006 keeps it. Whole and large
// values such as 11583 still show two decimals.
TEST(Peak, TwoDecimalsRoundTheDoubleExactly) {
  for (const DecimalsCase& c : std::vector<DecimalsCase>{{0, "0.00"},
                                                         {-0.0, "0.00"},
                                                         {-0.004, "0.00"},
                                                         {-0.006, "-0.01"},
                                                         {180.98421, "180.98"},
                                                         {2.675, "2.67"},  // 2.67499999999999982 as a double
                                                         {0.125, "0.12"},  // an exact tie: to even
                                                         {11583, "11583.00"},
                                                         {-300, "-300.00"}}) {
    EXPECT_EQ(TwoDecimals(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace sondral
