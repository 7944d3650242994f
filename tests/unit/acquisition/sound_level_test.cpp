#include "acquisition/sound_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "acquisition/live_input.h"
#include "tests/fakes/fake_sound_input.h"

namespace sondral {
namespace {

using testing::FakeSoundInput;

TEST(SoundLevel, ThePeakKeepsItsSignInConverterCounts) {
  const struct {
    const char* name;
    std::vector<std::int16_t> samples;
    const char* text;
  } cases[] = {
      {"silence", {0, 0, 0}, "+000.0"},
      {"nothing read", {}, "+000.0"},
      {"a faint hiss", {1, -1, 2}, "+000.0"},
      {"the negative peak wins", {640, -3200, 3199}, "-050.0"},
      {"the positive peak wins", {-640, 3201, -3200}, "+050.0"},
      {"the first of equal magnitudes", {-6400, 6400}, "-100.0"},
      {"full scale down", {0, -32768}, "-512.0"},
      {"full scale up stops at the converter's top", {32767, 0}, "+511.0"},
      {"a tenth, halves up", {100, 3}, "+001.6"},  // 1.5625
      {"a converter-like value", {64 * 37}, "+037.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLiveValue(SoundPeakCounts(c.samples)), c.text) << c.name;
}

TEST(SoundLevel, HoldsTheDeviceOnlyFromOneTickToTheNext) {
  FakeSoundInput input;
  LiveSoundLevel level;
  EXPECT_FALSE(level.Tick(input, 0, 44100)) << "the first tick only starts the read";
  ASSERT_EQ(input.opens.size(), 1u);
  EXPECT_EQ(input.opens[0].bufferCount, 1);
  EXPECT_EQ(input.opens[0].bufferSamples, 4410) << "about 100 ms";
  input.device->signal = [](std::uint64_t i) { return static_cast<std::int16_t>(i == 77 ? -3200 : 640); };
  input.device->Produce(2000);
  EXPECT_FALSE(level.Tick(input, 0, 44100)) << "the read is not back yet";
  EXPECT_TRUE(input.device->open);
  input.device->Produce(2410);
  const auto reading = level.Tick(input, 0, 44100);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->text, "-050.0");
  EXPECT_FALSE(reading->alarm);
  EXPECT_FALSE(input.device->open) << "closed between ticks";
  EXPECT_FALSE(level.Tick(input, 0, 44100));
  EXPECT_EQ(input.opens.size(), 2u) << "the next tick reads again";
}

TEST(SoundLevel, ShowsWhyThereIsNoValue) {
  const struct {
    const char* name;
    std::vector<std::string> devices;
    SoundInputStatus openStatus;
    const char* text;
  } cases[] = {
      {"no device", {}, SoundInputStatus::Ok, "None"},
      {"another program holds it", {"Line In"}, SoundInputStatus::Busy, "Busy"},
      {"it refuses the rate", {"Line In"}, SoundInputStatus::FormatRefused, "None"},
      {"it fails", {"Line In"}, SoundInputStatus::DeviceFailed, "None"},
  };
  for (const auto& c : cases) {
    FakeSoundInput input;
    input.devices = c.devices;
    input.openStatus = c.openStatus;
    LiveSoundLevel level;
    const auto reading = level.Tick(input, 0, 44100);
    ASSERT_TRUE(reading) << c.name;
    EXPECT_EQ(reading->text, c.text) << c.name;
    EXPECT_TRUE(reading->alarm) << c.name;
    EXPECT_FALSE(level.Holding()) << c.name;
  }
}

}  // namespace
}  // namespace sondral
