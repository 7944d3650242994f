#include "acquisition/trigger_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sondral {
namespace {

struct TriggerCase {
  const char* name;
  TriggerRule rule;
  std::vector<std::int16_t> samples;
  std::vector<std::uint64_t> triggers;
  std::uint64_t preTrigger = 0;
  std::uint64_t sweep = 4;
  std::size_t block = 3;  // samples fed at a time
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

class TriggerRuleCases : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerRuleCases, FireAtTheSamplesTheRuleNames) {
  const TriggerCase& c = GetParam();
  TriggerSearch search(c.rule, c.preTrigger, c.sweep);
  std::vector<std::uint64_t> found;
  const std::span<const std::int16_t> all(c.samples);
  for (std::size_t at = 0; at < all.size(); at += c.block) {
    const std::vector<std::uint64_t> fed = search.Feed(all.subspan(at, std::min(c.block, all.size() - at)));
    found.insert(found.end(), fed.begin(), fed.end());
  }
  EXPECT_EQ(found, c.triggers);
  EXPECT_EQ(search.Fed(), c.samples.size());
}

constexpr TriggerRule rising25{TriggerSlope::Rising, 250, 10};
constexpr TriggerRule falling25{TriggerSlope::Falling, -250, 10};
constexpr TriggerRule risingZero{TriggerSlope::Rising, 0, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRuleCases,
    ::testing::Values(
        // 8192 is 25.0 % exactly, 8191 just below.
        TriggerCase{"RisingAtTheFirstSampleAtOrAboveTheLevel", rising25, {0, 0, 8191, 8192, 9000}, {3}},
        TriggerCase{"FallingMirrorsIt", falling25, {0, -8191, -8192, -9000}, {2}},
        // Armed only at or below 24 %: a signal that never falls that far never fires.
        TriggerCase{"NotArmedAboveLevelLessHysteresis", rising25, {7865, 8192, 7865, 9000}, {}},
        TriggerCase{"ArmedAtExactlyLevelLessHysteresis", rising25, {7864, 8192}, {1}},
        // Noise of 100 codes about the level does not re-arm it; a fall to -1 % (-328) does.
        TriggerCase{"HysteresisRidesOutNoiseAtTheLevel",
                    risingZero,
                    {-1000, 100, -100, 100, -100, 100, -100, 100, -328, 50},
                    {1, 9},
                    0,
                    2},
        // The sample that arms never fires itself, even at the level with no hysteresis.
        TriggerCase{"TheArmingSampleIsNotTheTrigger", {TriggerSlope::Rising, 250, 0}, {8192, 8192}, {1}},
        TriggerCase{"InTheFirstSampleOfABuffer", rising25, {0, 0, 0, 9000, 0, 0}, {3}, 0, 4, 3},
        TriggerCase{"InTheLastSampleOfABuffer", rising25, {0, 0, 9000, 0, 0, 0}, {2}, 0, 4, 3},
        TriggerCase{"OneSampleAtATime", rising25, {0, 9000, 0, 9000, 0, 9000}, {1, 5}, 0, 3, 1},
        // Pre-trigger 3: the crossing at 2 has two samples before it and is passed over, not taken late.
        TriggerCase{"BeforeThePreTriggersSamplesNotTaken", rising25, {0, 0, 9000, 9000, 9000, 0, 9000}, {6}, 3, 6},
        TriggerCase{"JustAfterThemTaken", rising25, {0, 0, 0, 9000}, {3}, 3, 6},
        // A sweep of 6 from the trigger at 1 (no pre-trigger): the search goes on at 7, unarmed; the crossing at 3
        // lies inside the sweep, the one at 8 after it.
        TriggerCase{"TheSearchGoesOnAfterTheSweep", rising25, {0, 9000, 0, 9000, 0, 0, 9000, 0, 9000}, {1, 8}, 0, 6},
        TriggerCase{
            "RisingAtFullScaleNeverFires", {TriggerSlope::Rising, 1000, 10}, {-32768, 32767, -32768, 32767}, {}},
        TriggerCase{
            "FallingAtMinusFullScaleFiresOnlyThere", {TriggerSlope::Falling, -1000, 10}, {0, -32767, 0, -32768}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerRuleFromSettings, TakesTenthsAndClampsToTheRanges) {
  IniSettings settings;
  settings.triggerSlope = TriggerSlope::Falling;
  settings.triggerLevelPercent = -25.04;
  settings.hysteresisPercent = 80;
  const TriggerRule rule = TriggerRuleOf(settings);
  EXPECT_EQ(rule.slope, TriggerSlope::Falling);
  EXPECT_EQ(rule.levelTenths, -250);
  EXPECT_EQ(rule.hysteresisTenths, 500);
  settings.triggerLevelPercent = 140;
  settings.hysteresisPercent = -3;
  EXPECT_EQ(TriggerRuleOf(settings).levelTenths, 1000);
  EXPECT_EQ(TriggerRuleOf(settings).hysteresisTenths, 0);
}

}  // namespace
}  // namespace sondral
