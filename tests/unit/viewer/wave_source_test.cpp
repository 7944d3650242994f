/*
 * Checks HeldChannel, a WaveSource over one channel of a WavSample, and SourceEnvelope, which
 * draws a range of a source either as least/greatest columns or as one point per sample. A
 * 23-value fixture is scaled into each sample type and stored as the second of two channels. Every
 * range and width of it is compared with a brute-force column rule written here. Further tests
 * cover each format's value axis, when columns or points are drawn, ranges cut at the end,
 * clamping of float values far off the axis, and a source that yields no data.
 */
#include "viewer/wave_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sondral {
namespace {

// Values that rise, fall and jump, so a column boundary one sample off changes a column's least or greatest.
template <typename Value>
std::vector<Value> Fixture(double scale) {
  // 23 values with both signs, a repeated 4 and zeros at both ends. Each scale keeps the extremes
  // ±12 inside the type: 12 × 10 = 120 fits int8, 12 × 2500 = 30000 fits int16, 12 × 600000 =
  // 7200000 fits 24 bits (8388607), and 12 × 0.08 = 0.96 stays inside the float axis [-1, 1].
  const std::vector<double> shape = {0, 3, -7, 12, 5, -1, 9, -12, 4, 4, 11, -3, 2, -9, 8, 1, -5, 10, -11, 6, 7, -2, 0};
  std::vector<Value> values;
  for (const double v : shape) values.push_back(static_cast<Value>(v * scale));
  return values;
}

// Channel 0 is all 99s and the given values are channel 1, so a source reading the wrong channel
// gives 99s and fails every comparison.
WavSample OneChannel(ChannelValues values, std::uint16_t bits, bool floatingPoint) {
  WavSample sample;
  sample.rateHz = 8000;
  sample.bitsPerSample = bits;
  sample.floatingPoint = floatingPoint;
  // A braced list evaluates its elements in order, so ValueCount(values) is read before values is
  // moved into the second element.
  sample.channels = {std::vector<std::int16_t>(ValueCount(values), 99), std::move(values)};  // the second channel
  return sample;
}

// The columns computed directly: sample i lies in the column c with c × n / w <= i < (c + 1) × n / w.
std::vector<EnvelopeColumnOf<double>> DirectColumns(const std::vector<double>& values, std::size_t width) {
  const std::size_t n = values.size();
  // The sentinels survive only in an empty column; callers keep width <= n, so n / width >= 1 and
  // every column gets at least one sample.
  std::vector<EnvelopeColumnOf<double>> columns(width, {1e300, -1e300});
  for (std::size_t i = 0; i < n; ++i) {
    // Example n = 5, width = 2: the boundaries are 0, 2 and 5, so samples 0–1 fall in column 0 and
    // 2–4 in column 1. For i = 2, (0 + 1) × 5 / 2 = 2 <= 2 moves c to 1. The loop stops at c =
    // width - 1 at the latest, whose end n exceeds i.
    std::size_t c = 0;
    while ((c + 1) * n / width <= i) ++c;
    columns[c].min = std::min(columns[c].min, values[i]);
    columns[c].max = std::max(columns[c].max, values[i]);
  }
  return columns;
}

struct SourceCase {
  const char* name;
  WavSample sample;
  WaveFormat format;
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class HeldChannelSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(HeldChannelSource, ColumnsEqualTheDirectComputationOverEveryRangeAndWidth) {
  const SourceCase& c = GetParam();
  // Index 1 selects the fixture channel, not the channel of 99s.
  const HeldChannel source(c.sample, 1);
  ASSERT_EQ(source.Frames(), 23u);
  const std::vector<double> all = source.Values(0, 23);
  ASSERT_EQ(all.size(), 23u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], ValueAt(c.sample.channels[1], i)) << i;
  // Every first sample and every count that stays inside the 23 frames gives 276 ranges. Each is
  // tried at every width from 1 to its count, so no column is empty.
  for (std::size_t first = 0; first < 23; ++first) {
    for (std::size_t count = 1; first + count <= 23; ++count) {
      const std::vector<double> shown(all.begin() + static_cast<std::ptrdiff_t>(first),
                                      all.begin() + static_cast<std::ptrdiff_t>(first + count));
      EXPECT_EQ(source.Values(first, count), shown);
      for (std::size_t width = 1; width <= count; ++width) {
        // The direct rule runs on the slice, so column boundaries count from first, not from the
        // start of the channel.
        EXPECT_EQ(source.Columns(first, count, width), DirectColumns(shown, width))
            << "samples " << first << " + " << count << " across " << width;
      }
    }
  }
}

TEST_P(HeldChannelSource, SaysItsFormatAndValueAxis) {
  const SourceCase& c = GetParam();
  const WaveFormat format = HeldChannel(c.sample, 1).Format();
  EXPECT_EQ(format.rateHz, c.format.rateHz);
  EXPECT_EQ(format.bitsPerSample, c.format.bitsPerSample);
  EXPECT_EQ(format.floatingPoint, c.format.floatingPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldChannelSource,
    ::testing::Values(SourceCase{"EightBit", OneChannel(Fixture<std::int8_t>(10), 8, false), {8000, 8, false}},
                      SourceCase{"SixteenBit", OneChannel(Fixture<std::int16_t>(2500), 16, false), {8000, 16, false}},
                      SourceCase{
                          "TwentyFourBit", OneChannel(Fixture<std::int32_t>(600000), 24, false), {8000, 24, false}},
                      SourceCase{"Float", OneChannel(Fixture<float>(0.08), 32, true), {8000, 32, true}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AxisCase {
  const char* name;
  WaveFormat format;
  double low;
  double high;
};

void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.name; }

class WaveAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(WaveAxis, SpansTheFormatsCodes) {
  const AxisCase& c = GetParam();
  // For b integer bits the axis runs from -2^(b-1) to 2^(b-1) - 1: 8 bits gives -128 and 127, 24
  // bits -8388608 and 8388607.
  const ValueAxis axis = WaveValueAxis(c.format);
  EXPECT_EQ(axis.low, c.low);
  EXPECT_EQ(axis.high, c.high);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveAxis,
                         ::testing::Values(AxisCase{"EightBit", {8000, 8, false}, -128, 127},
                                           AxisCase{"SixteenBit", {8000, 16, false}, -32768, 32767},
                                           AxisCase{"TwentyFourBit", {8000, 24, false}, -8388608, 8388607},
                                           AxisCase{"ThirtyTwoBit", {8000, 32, false}, -2147483648.0, 2147483647.0},
                                           AxisCase{"Float", {8000, 32, true}, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SourceEnvelope, ColumnsWhenThereAreAtLeastAsManySamplesAsColumns) {
  const WavSample sample = OneChannel(Fixture<std::int16_t>(1000), 16, false);
  const HeldChannel source(sample, 1);
  // 20 samples across 6 columns is at least one sample per column, so only columns are filled,
  // equal to the source's own Columns for that range.
  const EnvelopeOf<double> envelope = SourceEnvelope(source, 3, 20, 6);
  EXPECT_TRUE(envelope.points.empty());
  EXPECT_EQ(envelope.columns, source.Columns(3, 20, 6));
  // The same as the in-memory rule gives straight from the samples.
  const auto& held = std::get<std::vector<std::int16_t>>(sample.channels[1]);
  // MakeEnvelope on the raw int16 subspan of the same 20 samples must give the same least and
  // greatest per column.
  const Envelope direct = MakeEnvelope(std::span(held).subspan(3, 20), 6);
  ASSERT_EQ(envelope.columns.size(), direct.columns.size());
  for (std::size_t c = 0; c < direct.columns.size(); ++c) {
    EXPECT_EQ(envelope.columns[c].min, direct.columns[c].min) << c;
    EXPECT_EQ(envelope.columns[c].max, direct.columns[c].max) << c;
  }
}

TEST(SourceEnvelope, PointsAtTheFirstColumnOfTheirShareWhenZoomedIn) {
  const WavSample sample = OneChannel(Fixture<std::int16_t>(1000), 16, false);
  const HeldChannel source(sample, 1);
  const auto& held = std::get<std::vector<std::int16_t>>(sample.channels[1]);
  // 5 samples across 6, 640 or 1001 columns is fewer samples than columns, so each width gives one
  // point per sample and no columns.
  for (const std::size_t width : {6u, 640u, 1001u}) {
    const EnvelopeOf<double> envelope = SourceEnvelope(source, 2, 5, width);
    const Envelope direct = MakeEnvelope(std::span(held).subspan(2, 5), width);
    EXPECT_TRUE(envelope.columns.empty());
    ASSERT_EQ(envelope.points.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      // Each point's column must be the one MakeEnvelope picks for that sample and width, and its
      // value is the held sample itself.
      EXPECT_EQ(envelope.points[i].column, direct.points[i].column) << width << " columns, point " << i;
      EXPECT_EQ(envelope.points[i].value, held[2 + i]);
    }
  }
}

TEST(SourceEnvelope, ARangePastTheEndIsCutAndNoWidthIsNothing) {
  const WavSample sample = OneChannel(Fixture<std::int16_t>(1000), 16, false);
  const HeldChannel source(sample, 1);
  // From sample 20 only 3 of the 23 frames remain, so a count of 100 is cut to 3.
  EXPECT_EQ(SourceEnvelope(source, 20, 100, 3).columns, source.Columns(20, 3, 3));
  EXPECT_EQ(SourceEnvelope(source, 30, 5, 3).columns.size(), 0u);
  EXPECT_EQ(SourceEnvelope(source, 30, 5, 3).points.size(), 0u);
  const EnvelopeOf<double> none = SourceEnvelope(source, 0, 23, 0);
  EXPECT_TRUE(none.columns.empty() && none.points.empty());
}

// Floating-point samples far off the axis [-1, 1] are drawn an axis' length beyond it, at -3 and 3, in columns and
// in points alike; values within that reach stay as they are.
TEST(SourceEnvelope, ClampsWhatLiesFarOffTheAxis) {
  const WavSample sample = OneChannel(std::vector<float>{0.5f, 3e38f, -1e30f, -2.5f, 2.75f, -3.5f}, 32, true);
  const HeldChannel source(sample, 1);
  const EnvelopeOf<double> columns = SourceEnvelope(source, 0, 6, 3);
  // The axis [-1, 1] is 2 long, so values are clamped to [-3, 3]. Per column pair: {0.5, 3e38 → 3}
  // gives {0.5, 3}; {-1e30 → -3, -2.5} gives {-3, -2.5}; {2.75, -3.5 → -3} gives {-3, 2.75}.
  EXPECT_EQ(columns.columns, (std::vector<EnvelopeColumnOf<double>>{{0.5, 3.0}, {-3.0, -2.5}, {-3.0, 2.75}}));
  const EnvelopeOf<double> points = SourceEnvelope(source, 0, 6, 12);
  std::vector<double> values;
  for (const EnvelopePointOf<double>& point : points.points) values.push_back(point.value);
  EXPECT_EQ(values, (std::vector<double>{0.5, 3.0, -3.0, -2.5, 2.75, -3.0}));
  // What the pointer reads stays the sample's own value.
  EXPECT_EQ(source.Values(1, 1), (std::vector<double>{3e38f}));
}

// A source whose samples cannot be had (a file that failed to read): nothing to draw, and no crash.
class FailingSource final : public WaveSource {
 public:
  WaveFormat Format() const override { return {}; }
  // A frame count of 1000 keeps the requested ranges inside the source, so SourceEnvelope still
  // asks for data, which then comes back empty.
  std::size_t Frames() const override { return 1000; }
  std::vector<EnvelopeColumnOf<double>> Columns(std::size_t, std::size_t, std::size_t) const override { return {}; }
  std::vector<double> Values(std::size_t, std::size_t) const override { return {}; }
};

TEST(SourceEnvelope, AFailedReadDrawsNothing) {
  const FailingSource source;
  // 1000 samples across 100 columns takes the column path and 10 across 100 takes the point path.
  // Both must come back empty.
  const EnvelopeOf<double> wide = SourceEnvelope(source, 0, 1000, 100);
  EXPECT_TRUE(wide.columns.empty() && wide.points.empty());
  const EnvelopeOf<double> close = SourceEnvelope(source, 0, 10, 100);
  EXPECT_TRUE(close.columns.empty() && close.points.empty());
}

}  // namespace
}  // namespace sondral
