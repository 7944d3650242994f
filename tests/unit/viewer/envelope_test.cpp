/*
 * Tests MakeEnvelope, which reduces 16-bit samples to one min/max column per pixel when there are
 * at least as many samples as columns, and to a list of (value, column) points when there are
 * fewer. The column case is compared against a computation done from the samples' side, over
 * awkward counts and widths, with both rising and pseudo-random data. Other tests cover extreme
 * values, where the points are placed, and empty input or zero width.
 */
#include "viewer/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sondral {

// Prints a column as [min, max] in failure messages. It sits in sondral, beside EnvelopeColumn, so
// gtest finds it by argument-dependent lookup.
void PrintTo(const EnvelopeColumn& c, std::ostream* out) { *out << "[" << c.min << ", " << c.max << "]"; }

namespace {

// A linear congruential step per sample, seeded by state, so a failing case repeats exactly. The
// top 16 bits (0 to 65535) are shifted down by 32768 into the int16 range.
std::vector<std::int16_t> Random(std::size_t count, std::uint32_t state) {
  std::vector<std::int16_t> values(count);
  for (std::int16_t& value : values) {
    state = state * 1664525u + 1013904223u;
    value = static_cast<std::int16_t>(static_cast<int>(state >> 16) - 32768);
  }
  return values;
}

// Rising values: a column's least value is its first sample and its greatest its last, so a boundary one sample
// off shows.
std::vector<std::int16_t> Rising(std::size_t count) {
  std::vector<std::int16_t> values(count);
  // The modulo wraps counts over 65536 back to -32768.
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::int16_t>(static_cast<int>(i % 65536) - 32768);
  return values;
}

// The rule computed the other way round: sample i belongs to the last column c with c × n / w <= i, that is
// c = ((i + 1) × w - 1) / n.
std::vector<EnvelopeColumn> DirectColumns(const std::vector<std::int16_t>& values, std::size_t width) {
  // Worked example for 7 samples in 3 columns: samples 0 and 1 go to column 0, samples 2 and 3 to
  // column 1, and samples 4 to 6 to column 2. These match the column starts 0, 7/3 = 2 and 14/3 =
  // 4.
  const std::size_t n = values.size();
  // Each column starts at the opposite extremes, so its first sample replaces both. A column that
  // got no sample would keep them and fail the count check.
  std::vector<EnvelopeColumn> columns(width, EnvelopeColumn{INT16_MAX, INT16_MIN});
  std::vector<std::size_t> counts(width, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t c = ((i + 1) * width - 1) / n;
    columns[c].min = std::min(columns[c].min, values[i]);
    columns[c].max = std::max(columns[c].max, values[i]);
    ++counts[c];
  }
  // Every column must get at least one sample, and no two columns may differ by more than one
  // sample.
  const auto [fewest, most] = std::minmax_element(counts.begin(), counts.end());
  EXPECT_GE(*fewest, 1u);
  EXPECT_LE(*most - *fewest, 1u);
  return columns;
}

TEST(Envelope, EqualsTheDirectComputationForOddWidthsAndLengths) {
  for (const std::size_t count : {1u, 2u, 7u, 640u, 999u, 1001u, 4097u, 65537u}) {
    for (const std::size_t width : {1u, 3u, 7u, 639u, 640u, 999u, 1001u}) {
      // Fewer samples than columns is the points case, tested separately.
      if (count < width) continue;
      for (const std::vector<std::int16_t>& values :
           {Rising(count), Random(count, static_cast<std::uint32_t>(count))}) {
        const Envelope envelope = MakeEnvelope(values, width);
        EXPECT_TRUE(envelope.points.empty());
        EXPECT_EQ(envelope.columns, DirectColumns(values, width)) << count << " samples, " << width << " columns";
      }
    }
  }
}

TEST(Envelope, FullRangeValuesAreKept) {
  // Six samples in three columns make pairs. INT16_MIN and INT16_MAX must come through unchanged.
  const std::vector<std::int16_t> values = {INT16_MIN, 0, INT16_MAX, 5, 5, 5};
  const Envelope envelope = MakeEnvelope(values, 3);
  EXPECT_EQ(envelope.columns, (std::vector<EnvelopeColumn>{{INT16_MIN, 0}, {5, INT16_MAX}, {5, 5}}));
}

TEST(Envelope, FewerSamplesThanColumnsArePoints) {
  for (const std::size_t count : {1u, 2u, 3u, 7u, 639u}) {
    for (const std::size_t width : {640u, 1001u}) {
      const std::vector<std::int16_t> values = Random(count, 5);
      const Envelope envelope = MakeEnvelope(values, width);
      EXPECT_TRUE(envelope.columns.empty());
      ASSERT_EQ(envelope.points.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(envelope.points[i].value, values[i]);
        // Point i goes to column i × width / count, so the first point is at column 0 and the last
        // is below width.
        EXPECT_EQ(envelope.points[i].column, i * width / count);
      }
      EXPECT_EQ(envelope.points.front().column, 0u);
      EXPECT_LT(envelope.points.back().column, width);
    }
  }
}

// Columns 0, 7/3 = 2 and 14/3 = 4, truncated.
TEST(Envelope, ThreeSamplesOnSevenColumns) {
  const std::vector<std::int16_t> values = {10, -20, 30};
  const Envelope envelope = MakeEnvelope(values, 7);
  ASSERT_EQ(envelope.points.size(), 3u);
  EXPECT_EQ(envelope.points[0].column, 0u);
  EXPECT_EQ(envelope.points[1].column, 2u);  // 7 / 3
  EXPECT_EQ(envelope.points[2].column, 4u);  // 14 / 3
}

TEST(Envelope, NothingForNoSamplesOrNoColumns) {
  const std::vector<std::int16_t> values = {1, 2, 3};
  // Both an empty sample list and zero columns give neither columns nor points.
  for (const Envelope& envelope : {MakeEnvelope({}, 640), MakeEnvelope(values, 0)}) {
    EXPECT_TRUE(envelope.columns.empty());
    EXPECT_TRUE(envelope.points.empty());
  }
}

}  // namespace
}  // namespace sondral
