/*
 * Pins the live reading's text (sign always shown, at least three integer digits, one decimal) and
 * LiveInputMean, which divides by 100 and rounds halves toward plus infinity.
 */
#include "acquisition/live_input.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

TEST(LiveInput, FormatsWithSignThreeDigitsAndOneDecimal) {
  // A value that rounds to zero prints +000.0 even when negative, and 1234.5 widens past three
  // digits.
  const struct {
    double value;
    const char* text;
  } cases[] = {{12.25, "+012.3"}, {-7.4, "-007.4"},   {0.0, "+000.0"},  {-0.0, "+000.0"},  {-0.04, "+000.0"},
               {511.0, "+511.0"}, {-512.0, "-512.0"}, {0.05, "+000.1"}, {-0.05, "-000.1"}, {1234.5, "+1234.5"}};
  for (const auto& c : cases) EXPECT_EQ(FormatLiveValue(c.value), c.text) << c.value;
}

TEST(LiveInput, TheMeanIsRoundedToOneDecimalHalvesUp) {
  EXPECT_DOUBLE_EQ(LiveInputMean(0), 0.0);
  EXPECT_NEAR(LiveInputMean(-51200), -512.0, 1e-9);
  EXPECT_NEAR(LiveInputMean(51100), 511.0, 1e-9);
  EXPECT_NEAR(LiveInputMean(1225), 12.3, 1e-9);    // 12.25 rounds up
  EXPECT_NEAR(LiveInputMean(-1225), -12.2, 1e-9);  // -12.25 rounds up too
  EXPECT_EQ(FormatLiveValue(LiveInputMean(-1225)), "-012.2");
  EXPECT_EQ(FormatLiveValue(LiveInputMean(-1)), "+000.0");
}

}  // namespace
}  // namespace sondral
