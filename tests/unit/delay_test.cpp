/*
 * Checks DelayRemainingMs against a table whose rows follow remaining = ms + 1 - (now - start) in
 * unsigned 32-bit time, down to 0, so a wait ends only once more than ms have passed, even across
 * the tick count's wrap.
 */
#include "shell/delay.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

struct DelayCase {
  std::uint32_t start, now, ms, remaining;
};

class DelayRemaining : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayRemaining, EndsOnceMoreThanTheTimeHasPassedAcrossTheWrap) {
  const DelayCase& c = GetParam();
  EXPECT_EQ(DelayRemainingMs(c.start, c.now, c.ms), c.remaining);
}

// From 0xFFFFFFF0 to 5 is 21 ms, leaving 3001 - 21 = 2980.
INSTANTIATE_TEST_SUITE_P(
    Table, DelayRemaining,
    ::testing::Values(DelayCase{1000, 1000, 10, 11}, DelayCase{1000, 1010, 10, 1}, DelayCase{1000, 1011, 10, 0},
                      DelayCase{1000, 5000, 10, 0}, DelayCase{0xFFFFFFF0u, 0xFFFFFFF5u, 3000, 2996},
                      DelayCase{0xFFFFFFF0u, 0x00000005u, 3000, 2980}, DelayCase{0xFFFFFFF0u, 3000, 3000, 0},
                      DelayCase{5, 5, 0, 1}, DelayCase{5, 6, 0, 0}));

}  // namespace
}  // namespace sondral
