#include "acquisition/live_sweeps.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace sondral {
namespace {

constexpr TriggerRule risingAt25{TriggerSlope::Rising, 250, 10};

// 1000 Hz: a sweep of 10 ms is 10 samples, a pre-trigger of 25 % two of them.
LiveSweepSettings At1000Hz(TriggerMode mode) {
  return {.mode = mode, .rule = risingAt25, .sweepMs = 10, .preTriggerPercent = 25, .rateHz = 1000};
}

// Below the level, each sample its own value (so a sweep shows which samples it holds), with a pulse of `width`
// samples of 9000 at each of `pulses`.
std::vector<std::int16_t> Signal(std::size_t count, const std::vector<std::size_t>& pulses, std::size_t width = 3) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(i % 1000);
  for (const std::size_t start : pulses) {
    for (std::size_t i = start; i < start + width && i < count; ++i) samples[i] = 9000;
  }
  return samples;
}

std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
  return {samples.begin() + static_cast<std::ptrdiff_t>(from),
          samples.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Feeds `samples` `block` at a time, taking a sweep after each feed, as the view's timer does.
std::vector<std::vector<std::int16_t>> SweepsTaken(LiveSweeps& sweeps, const std::vector<std::int16_t>& samples,
                                                   std::size_t block) {
  std::vector<std::vector<std::int16_t>> taken;
  for (std::size_t at = 0; at < samples.size(); at += block) {
    sweeps.Feed(std::span(samples).subspan(at, std::min(block, samples.size() - at)));
    std::vector<std::int16_t> sweep;
    if (sweeps.TakeSweep(sweep)) taken.push_back(sweep);
  }
  return taken;
}

TEST(LiveSweepSizes, FollowTheRateAndThePreTrigger) {
  EXPECT_EQ(SweepSamples(20, 96000), 1920u);
  EXPECT_EQ(SweepSamples(1, 44100), 44u);  // 44.1 rounded down
  EXPECT_EQ(SweepSamples(5000, 96000), 480000u);
  EXPECT_EQ(SweepSamples(1, 500), 1u);  // never none
  EXPECT_EQ(PreTriggerSamples(1920, 25), 480u);
  EXPECT_EQ(PreTriggerSamples(44, 90), 39u);
  EXPECT_EQ(PreTriggerSamples(44, 0), 0u);
}

TEST(LiveSweepsNormal, DrawEachTriggerOnceItsSweepIsIn) {
  LiveSweeps sweeps(At1000Hz(TriggerMode::Normal));
  const std::vector<std::int16_t> samples = Signal(300, {30, 200});
  const auto taken = SweepsTaken(sweeps, samples, 7);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], Slice(samples, 28, 10));  // the trigger at 30 is the sweep's third sample
  EXPECT_EQ(taken[1], Slice(samples, 198, 10));
}

TEST(LiveSweepsNormal, DrawNothingWithoutATrigger) {
  LiveSweeps sweeps(At1000Hz(TriggerMode::Normal));
  EXPECT_TRUE(SweepsTaken(sweeps, Signal(1000, {}), 50).empty());
  EXPECT_TRUE(sweeps.Newest().empty());
}

TEST(LiveSweepsAuto, DrawTheNewestSamplesWhenNoTriggerComesFor100Ms) {
  LiveSweeps sweeps(At1000Hz(TriggerMode::Auto));
  const std::vector<std::int16_t> samples = Signal(250, {});
  const auto taken = SweepsTaken(sweeps, samples, 25);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], Slice(samples, 90, 10));  // after 100 samples
  EXPECT_EQ(taken[1], Slice(samples, 190, 10));
}

TEST(LiveSweepsAuto, DrawATriggerAsSoonAsItComes) {
  LiveSweeps sweeps(At1000Hz(TriggerMode::Auto));
  const std::vector<std::int16_t> samples = Signal(150, {40});
  const auto taken = SweepsTaken(sweeps, samples, 10);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], Slice(samples, 38, 10));
  EXPECT_EQ(taken[1], Slice(samples, 140, 10));  // 100 samples after the triggered sweep's end
}

TEST(LiveSweepsSingle, HoldTheFirstTriggerUntilRearmed) {
  LiveSweeps sweeps(At1000Hz(TriggerMode::Single));
  const std::vector<std::int16_t> samples = Signal(400, {30, 100, 300});
  const auto first = SweepsTaken(sweeps, Slice(samples, 0, 200), 20);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], Slice(samples, 28, 10));
  EXPECT_TRUE(sweeps.Holding());
  EXPECT_EQ(sweeps.Newest(), Slice(samples, 28, 10)) << "the pulse at 100 does not replace it";
  sweeps.Rearm();
  const auto second = SweepsTaken(sweeps, Slice(samples, 200, 200), 20);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], Slice(samples, 298, 10));
}

TEST(LiveSweepsLongRun, KeepOnlyWhatASweepNeeds) {
  // A minute at 1000 Hz with a pulse every second, in blocks of 33 ms: every sweep exact, however long it runs.
  LiveSweeps sweeps(At1000Hz(TriggerMode::Normal));
  std::vector<std::size_t> pulses(60);
  std::iota(pulses.begin(), pulses.end(), 0);
  for (std::size_t& pulse : pulses) pulse = pulse * 1000 + 500;
  const std::vector<std::int16_t> samples = Signal(60000, pulses);
  const auto taken = SweepsTaken(sweeps, samples, 33);
  ASSERT_EQ(taken.size(), 60u);
  EXPECT_EQ(taken.back(), Slice(samples, 59498, 10));
}

}  // namespace
}  // namespace sondral
