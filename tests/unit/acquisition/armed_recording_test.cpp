#include "acquisition/armed_recording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sondral {
namespace {

constexpr TriggerRule armedRising25{TriggerSlope::Rising, 250, 10};
constexpr std::int32_t armedSampleSize = 100;  // N: the run holds N + 2 samples

// Below the level each sample its own value, so the file shows which samples it holds; 9000 from each burst's start
// for 20 samples.
std::vector<std::int16_t> BurstStream(std::size_t count, const std::vector<std::size_t>& bursts) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(i % 2000);
  for (const std::size_t start : bursts) {
    for (std::size_t i = start; i < start + 20 && i < count; ++i) samples[i] = 9000;
  }
  return samples;
}

struct ArmedCase {
  const char* name;
  int preTriggerPercent;
  std::vector<std::size_t> bursts;
  std::size_t trigger;  // the stream's sample that must be the data's sample P
  std::size_t block;
};

void PrintTo(const ArmedCase& c, std::ostream* out) { *out << c.name; }

class ArmedRecordings : public ::testing::TestWithParam<ArmedCase> {};

TEST_P(ArmedRecordings, PutTheTriggerAtDataSampleP) {
  const ArmedCase& c = GetParam();
  const std::vector<std::int16_t> stream = BurstStream(3000, c.bursts);
  std::vector<std::uint8_t> buffer((armedSampleSize + 2) * 2);
  ArmedRecording recording(armedRising25, armedSampleSize, c.preTriggerPercent, buffer);
  for (std::size_t at = 0; at < stream.size(); at += c.block) {
    (void)recording.Feed(std::span(stream).subspan(at, std::min(c.block, stream.size() - at)));
  }
  ASSERT_EQ(recording.Current(), ArmedRecording::Phase::Done);
  EXPECT_EQ(recording.TriggerIndex(), c.trigger);
  EXPECT_EQ(recording.Recorded(), static_cast<std::size_t>(armedSampleSize + 2));
  const std::uint64_t p = ArmedPreTriggerSamples(armedSampleSize, c.preTriggerPercent);
  // The run's samples are the stream's from P + 1 before the trigger: the data (from the run's second sample) has
  // the trigger at P.
  std::vector<std::int16_t> run(armedSampleSize + 2);
  std::memcpy(run.data(), buffer.data(), buffer.size());
  const auto first = stream.begin() + static_cast<std::ptrdiff_t>(c.trigger - p - 1);
  EXPECT_EQ(run, std::vector<std::int16_t>(first, first + armedSampleSize + 2));
  EXPECT_EQ(run[p + 1], 9000);
  EXPECT_LT(run[p], 8192) << "the sample before the trigger is below the level";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmedRecordings,
    ::testing::Values(ArmedCase{"NoPreTrigger", 0, {500}, 500, 7}, ArmedCase{"QuarterBefore", 25, {500}, 500, 7},
                      ArmedCase{"NinetyPercentBefore", 90, {500}, 500, 7},
                      ArmedCase{"OneSampleAtATime", 25, {500}, 500, 1},
                      ArmedCase{"TriggerInTheFirstFeed", 25, {500}, 500, 4000},
                      ArmedCase{"TriggerFirstInAFeed", 25, {500}, 500, 100},
                      // 91 samples must come before a trigger at 90 %: the burst at 40 is passed over.
                      ArmedCase{"TooEarlyForItsPreTrigger", 90, {40, 700}, 700, 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArmedRecordingWaits, WithoutATriggerAndHoldsNoMoreThanItsRing) {
  std::vector<std::uint8_t> buffer((armedSampleSize + 2) * 2, 0xAB);
  ArmedRecording recording(armedRising25, armedSampleSize, 25, buffer);
  const std::vector<std::int16_t> quiet = BurstStream(1500, {});
  EXPECT_EQ(recording.Feed(quiet), ArmedRecording::Phase::Armed);
  EXPECT_EQ(recording.Recorded(), 0u);
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(buffer.size(), 0xAB)) << "nothing written while armed";
}

TEST(ArmedPreTrigger, IsTheShareOfTheSampleSizeRoundedDown) {
  EXPECT_EQ(ArmedPreTriggerSamples(65536, 25), 16384u);
  EXPECT_EQ(ArmedPreTriggerSamples(32768, 90), 29491u);
  EXPECT_EQ(ArmedPreTriggerSamples(100, 0), 0u);
  EXPECT_EQ(ArmedPreTriggerSamples(101, 10), 10u);
}

}  // namespace
}  // namespace sondral
