/*
 * Checks the range read-out. FourSignificant formats numbers, RangeFiguresText joins the figures,
 * PercentOfFullScale scales a held value for each sample format, and MeasureRange reads a span of
 * a wave source. MeasureRange returns mean, RMS, peak-to-peak, minimum and maximum in percent of
 * full scale, or nothing. MeasureRange is driven through GeneratedWaveSource, whose values come
 * from a lambda. Its LargestRead, Reads and FailFrom let the tests bound the read sizes and force
 * a failed read.
 */
#include "viewer/range_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "viewer/full_scale_percent.h"

#include "tests/fakes/generated_wave_source.h"

namespace sondral {
namespace {

using testing::GeneratedWaveSource;

struct SignificantCase {
  const char* name;
  double value;
  const char* text;
};

void PrintTo(const SignificantCase& c, std::ostream* out) { *out << c.name; }

class FourSignificantDigits : public ::testing::TestWithParam<SignificantCase> {};

TEST_P(FourSignificantDigits, ReadsAsTheTableSays) { EXPECT_EQ(FourSignificant(GetParam().value), GetParam().text); }

// Fixed form with four significant digits covers values that round to between 0.0001 and 9999.
// 9999.6 rounds to 10000 and so switches to exponent form with three decimals. 0.000099996 rounds
// up to 0.0001000 and stays fixed. Negative zero prints as 0.000.
INSTANTIATE_TEST_SUITE_P(
    Cases, FourSignificantDigits,
    ::testing::Values(
        SignificantCase{"TwoDecimals", 15.18, "15.18"}, SignificantCase{"TrailingZeroKept", 48.3, "48.30"},
        SignificantCase{"ThreeDecimals", 1.07, "1.070"}, SignificantCase{"Negative", -23.11, "-23.11"},
        SignificantCase{"Hundred", 100, "100.0"}, SignificantCase{"Small", 0.01234, "0.01234"},
        SignificantCase{"Zero", 0, "0.000"}, SignificantCase{"NegativeZero", -0.0, "0.000"},
        SignificantCase{"RoundsUp", 2.71828, "2.718"}, SignificantCase{"Thousands", 3141.59, "3142"},
        SignificantCase{"LargestFixed", 9999.4, "9999"}, SignificantCase{"RoundsToTenThousand", 9999.6, "1.000e+04"},
        SignificantCase{"NegativeRoundsToTenThousand", -9999.96, "-1.000e+04"},
        SignificantCase{"TenThousand", 10000, "1.000e+04"}, SignificantCase{"Large", 123456, "1.235e+05"},
        SignificantCase{"RoundsToAUnitInTheTenthDecade", 9.9996, "10.00"},
        SignificantCase{"LeastFixed", 0.0001, "0.0001000"},
        SignificantCase{"RoundsUpToLeastFixed", 0.000099996, "0.0001000"},
        SignificantCase{"BelowLeastFixed", 0.00009999, "9.999e-05"}, SignificantCase{"Tiny", 1.234e-5, "1.234e-05"},
        SignificantCase{"OneCodeOf16Bits", -1 / 327.68, "-0.003052"},
        SignificantCase{"OneCodeOf32Bits", 1 / 21474836.48, "4.657e-08"},
        SignificantCase{"Least", 1e-300, "1.000e-300"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RangeFiguresText, PutsThreeBlanksBetweenFigures) {
  // The order is mean, RMS, Vpp, min and max, each followed by " %".
  EXPECT_EQ(RangeFiguresText(RangeFigures{1.07, 15.18, 48.3, -23.11, 25.19}),
            "Mean = 1.070 %   RMS = 15.18 %   Vpp = 48.30 %   Min = -23.11 %   Max = 25.19 %");
}

// The WaveFormat initialisers below read as rate, bits and a floating-point flag.
struct FiguresFormatCase {
  const char* name;
  WaveFormat format;
  double scale;       // of the held values -2, 0, 2, 4 below
  double percentOne;  // what a held value of `scale` is in percent
};

void PrintTo(const FiguresFormatCase& c, std::ostream* out) { *out << c.name; }

class FiguresOfEachFormat : public ::testing::TestWithParam<FiguresFormatCase> {};

// -2, 0, 2, 4 (× scale): mean 1, deviations -3, -1, 1, 3 so RMS √5, Vpp 6.
TEST_P(FiguresOfEachFormat, AreInPercentOfFullScale) {
  const FiguresFormatCase& c = GetParam();
  const std::vector<double> held = {-2 * c.scale, 0, 2 * c.scale, 4 * c.scale};
  // Index i yields held[i], so the figures come straight from these four values.
  const GeneratedWaveSource source(c.format, held.size(), [&](std::size_t i) { return held[i]; });
  const std::optional<RangeFigures> figures = MeasureRange(source, 0, held.size());
  ASSERT_TRUE(figures);
  const double one = c.percentOne;
  // Tolerances scale with one, so every format is held to the same relative 1e-12.
  EXPECT_NEAR(figures->meanPercent, one, 1e-12 * one);
  EXPECT_NEAR(figures->rmsPercent, std::sqrt(5.0) * one, 1e-12 * one);
  EXPECT_NEAR(figures->vppPercent, 6 * one, 1e-12 * one);
  EXPECT_NEAR(figures->minPercent, -2 * one, 1e-12 * one);
  EXPECT_NEAR(figures->maxPercent, 4 * one, 1e-12 * one);
  EXPECT_NEAR(PercentOfFullScale(c.format, c.scale), one, 1e-12 * one);
}

// Each divisor is the code one past the greatest, divided by 100: 128 / 100 = 1.28 for 8 bits. For
// float, full scale is 1, so 0.125 is 12.5 %.
INSTANTIATE_TEST_SUITE_P(
    Formats, FiguresOfEachFormat,
    ::testing::Values(FiguresFormatCase{"EightBit", {8000, 8, false}, 32, 25},               // 32 / 1.28
                      FiguresFormatCase{"SixteenBit", {8000, 16, false}, 8192, 25},          // 8192 / 327.68
                      FiguresFormatCase{"TwentyFourBit", {8000, 24, false}, 2097152, 25},    // 2^21 / 83886.08
                      FiguresFormatCase{"ThirtyTwoBit", {8000, 32, false}, 1073741824, 50},  // 2^30 / 21474836.48
                      FiguresFormatCase{"FloatingPoint", {8000, 32, true}, 0.125, 12.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PercentOfFullScale, ReachesOneHundredAtTheCodeOnePastTheGreatest) {
  // Full scale is 2^(bits − 1), so −128 of 8 bits reaches −100 % and the greatest code, 127, stays
  // just under 100 %.
  EXPECT_EQ(PercentOfFullScale({8000, 8, false}, -128), -100);
  EXPECT_EQ(PercentOfFullScale({8000, 16, false}, 32768), 100);
  EXPECT_EQ(PercentOfFullScale({8000, 24, false}, -8388608), -100);
  EXPECT_EQ(PercentOfFullScale({8000, 32, false}, -2147483648.0), -100);
  EXPECT_EQ(PercentOfFullScale({8000, 32, true}, 1), 100);
  // One 16-bit code is 100 / 32768 percent.
  EXPECT_EQ(PercentOfFullScale({8000, 16, false}, 1), 100.0 / 32768);
}

// One code either side of two thousand million: E[x²] - E[x]² would lose the code in the square's rounding.
TEST(MeasureRange, KeepsASmallSignalOnALargeOffset) {
  const WaveFormat format{8000, 32, false};
  // 2e9 ∓ 1 alternate, so the mean is 2e9 and every deviation is one code: RMS one code, Vpp two.
  const GeneratedWaveSource source(format, 1000000, [](std::size_t i) { return i % 2 == 0 ? 2e9 - 1 : 2e9 + 1; });
  const std::optional<RangeFigures> figures = MeasureRange(source, 0, 1000000);
  ASSERT_TRUE(figures);
  // One 32-bit code in percent: 100 / 2^31.
  const double oneCode = 1 / 21474836.48;
  EXPECT_NEAR(figures->rmsPercent, oneCode, 1e-9 * oneCode);
  EXPECT_NEAR(figures->vppPercent, 2 * oneCode, 1e-9 * oneCode);
  EXPECT_NEAR(figures->meanPercent, 2e9 * oneCode, 1e-12 * 2e9 * oneCode);
}

// 0, 1, 2, 3 repeated: any four neighbours average 1.5 with RMS √1.25, whatever the range's start.
TEST(MeasureRange, ReadsALongRangeInBlocks) {
  // 200010 values, so the range from 3 lies wholly inside and starts mid-cycle.
  const GeneratedWaveSource source({8000, 16, false}, 200010, [](std::size_t i) { return static_cast<double>(i % 4); });
  const std::optional<RangeFigures> figures = MeasureRange(source, 3, 200000);
  ASSERT_TRUE(figures);
  // With reads of at most 65536 values, 200000 values need at least four blocks per pass.
  EXPECT_LE(source.LargestRead(), 65536u);
  EXPECT_GE(source.Reads(), 2 * 4u);  // two passes of four blocks each
  EXPECT_NEAR(figures->meanPercent, 1.5 / 327.68, 1e-12);
  EXPECT_NEAR(figures->rmsPercent, std::sqrt(1.25) / 327.68, 1e-12);
  EXPECT_EQ(figures->minPercent, 0);
  EXPECT_EQ(figures->maxPercent, 3 / 327.68);
}

TEST(MeasureRange, ClampsTheRangeToTheSource) {
  const GeneratedWaveSource source({8000, 32, true}, 10, [](std::size_t i) { return static_cast<double>(i) / 100; });
  // 1000 from index 6 of 10 measures only indices 6 to 9. That is 0.06–0.09 of float full scale,
  // with mean 7.5 %.
  const std::optional<RangeFigures> figures = MeasureRange(source, 6, 1000);
  ASSERT_TRUE(figures);
  EXPECT_DOUBLE_EQ(figures->meanPercent, 7.5);
  EXPECT_DOUBLE_EQ(figures->minPercent, 6);
  EXPECT_DOUBLE_EQ(figures->maxPercent, 9);
}

TEST(MeasureRange, GivesNothingForAnEmptyRangeOrAFailedRead) {
  GeneratedWaveSource source({8000, 16, false}, 200000, [](std::size_t i) { return static_cast<double>(i % 5); });
  // Zero length, and a start at the source's end, both give no figures.
  EXPECT_FALSE(MeasureRange(source, 0, 0));
  EXPECT_FALSE(MeasureRange(source, 200000, 10));
  ASSERT_TRUE(MeasureRange(source, 0, 200000));
  // After FailFrom(150000), a range reaching index 150000 gives nothing, while one ending just
  // before it still measures.
  source.FailFrom(150000);
  EXPECT_FALSE(MeasureRange(source, 0, 200000));
  EXPECT_TRUE(MeasureRange(source, 0, 150000));
}

}  // namespace
}  // namespace sondral
