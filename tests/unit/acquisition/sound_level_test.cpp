/*
 * Tests the live sound value and its share of the one input stream. SoundPeakCounts takes the
 * sample of largest magnitude, and FormatLiveValue shows it in converter counts, a sample divided
 * by 64. LiveSoundLevel is driven one Tick at a time. A tick with no read pending opens the stream
 * for a 100 ms read and returns nothing. A later tick returns a reading once the buffer is full,
 * or after liveReadTicks ticks with "None" and an alarm, and either way closes the device. While a
 * RecordingHold exists, every tick reads "Busy" and opens nothing.
 */
#include "acquisition/sound_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acquisition/live_input.h"
#include "acquisition/sound_capture.h"
#include "tests/fakes/fake_sound_input.h"

namespace sondral {
namespace {

using testing::FakeSoundInput;

// Place 0 with no name, used wherever the device itself does not matter.
const SoundDeviceChoice theDefault = SoundDeviceChoice::AtPlace(0);

// Each sample is divided by 64: -3200 gives -050.0 and 100 gives 1.5625, shown as +001.6. On equal
// magnitudes the earlier sample wins, so -6400 before 6400 shows -100.0. 32767 would be 511.98 but
// shows +511.0. A 2 is 0.03 and rounds to +000.0.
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
  // An empty read formats the same as silence.
  for (const auto& c : cases) EXPECT_EQ(FormatLiveValue(SoundPeakCounts(c.samples)), c.text) << c.name;
}

// At 44100 Hz the read is one buffer of 4410 samples. 2000 samples leave it short, and 2410 more
// fill it, so the third tick returns the reading.
TEST(SoundLevel, HoldsTheDeviceOnlyFromOneTickToTheNext) {
  FakeSoundInput input;
  SoundStream stream(input);
  LiveSoundLevel level(stream);
  EXPECT_FALSE(level.Tick(theDefault, 44100)) << "the first tick only starts the read";
  ASSERT_EQ(input.opens.size(), 1u);
  EXPECT_EQ(input.opens[0].bufferCount, 1);
  EXPECT_EQ(input.opens[0].bufferSamples, 4410) << "about 100 ms";
  EXPECT_EQ(stream.Holder(), SoundUser::LiveValue);
  // Only sample 77 differs, so the peak is known in advance: -3200/64 = -50.0, with no alarm.
  input.device->signal = [](std::uint64_t i) { return static_cast<std::int16_t>(i == 77 ? -3200 : 640); };
  input.device->Produce(2000);
  EXPECT_FALSE(level.Tick(theDefault, 44100)) << "the read is not back yet";
  EXPECT_TRUE(input.device->open);
  input.device->Produce(2410);
  const auto reading = level.Tick(theDefault, 44100);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->text, "-050.0");
  EXPECT_FALSE(reading->alarm);
  EXPECT_FALSE(input.device->open) << "closed between ticks";
  EXPECT_EQ(stream.Holder(), SoundUser::Nobody);
  // The tick right after a reading starts a fresh read, which is the second open.
  EXPECT_FALSE(level.Tick(theDefault, 44100));
  EXPECT_EQ(input.opens.size(), 2u) << "the next tick reads again";
}

// The reading comes on the tick liveReadTicks after the opening one. Up to then the device stays
// open.
TEST(SoundLevel, LetsTheDeviceGoWhenItsReadNeverComesBack) {
  FakeSoundInput input;
  SoundStream stream(input);
  LiveSoundLevel level(stream);
  EXPECT_FALSE(level.Tick(theDefault, 44100));
  // This read's device is kept so it can still be checked after later ticks.
  const std::shared_ptr<testing::FakeSoundDevice> device = input.device;
  for (int tick = 1; tick < liveReadTicks; ++tick) EXPECT_FALSE(level.Tick(theDefault, 44100)) << "tick " << tick;
  EXPECT_TRUE(device->open);
  const auto reading = level.Tick(theDefault, 44100);
  ASSERT_TRUE(reading) << "given up after " << liveReadTicks << " ticks";
  EXPECT_EQ(reading->text, "None");
  EXPECT_TRUE(reading->alarm);
  EXPECT_FALSE(device->open) << "its ring is released";
  EXPECT_EQ(stream.Holder(), SoundUser::Nobody);
  EXPECT_FALSE(level.Tick(theDefault, 44100));
  EXPECT_EQ(input.opens.size(), 2u) << "the next tick tries again";
}

// The live value and a recording share the one stream: START takes it from a short read at once, and until the
// run's end the live value opens nothing.
TEST(SoundLevel, NeverContendsWithARecording) {
  FakeSoundInput input;
  SoundStream stream(input);
  LiveSoundLevel level(stream);
  EXPECT_FALSE(level.Tick(theDefault, 44100));
  const std::shared_ptr<testing::FakeSoundDevice> liveRead = input.device;
  {
    // START (this hold) closes the pending live read at once. Leaving the block releases the
    // stream.
    RecordingHold hold(stream);
    EXPECT_FALSE(liveRead->open) << "START closes the short read";
    EXPECT_EQ(stream.Holder(), SoundUser::Recording);
    for (int tick = 0; tick < 3; ++tick) {
      const auto reading = level.Tick(theDefault, 44100);
      ASSERT_TRUE(reading);
      EXPECT_EQ(reading->text, "Busy");
    }
    EXPECT_EQ(input.opens.size(), 1u) << "the live value opened nothing while the recording had the stream";
    // Only the holder gets the ring.
    ASSERT_EQ(stream.Open(SoundUser::Recording, CaptureFormatFor(0, 44100)), SoundInputStatus::Ok);
    EXPECT_NE(stream.Ring(SoundUser::Recording), nullptr);
    EXPECT_EQ(stream.Ring(SoundUser::LiveValue), nullptr);
  }
  EXPECT_FALSE(input.device->open) << "the run's end closes the recording's ring";
  EXPECT_EQ(stream.Holder(), SoundUser::Nobody);
  // The opens are counted as 1 for the live read, 2 for the recording and 3 for this tick.
  EXPECT_FALSE(level.Tick(theDefault, 44100));
  EXPECT_EQ(input.opens.size(), 3u) << "the live value reads again";
}

// Every failure yields a reading with an alarm on the very first tick, and the stream is left
// unheld. Only another program holding the device reads "Busy".
TEST(SoundLevel, ShowsWhyThereIsNoValue) {
  const struct {
    const char* name;
    std::vector<std::string> devices;
    SoundDeviceChoice chosen;
    SoundInputStatus openStatus;
    const char* text;
  } cases[] = {
      {"no device", {}, theDefault, SoundInputStatus::Ok, "None"},
      {"another program holds it", {"Line In"}, theDefault, SoundInputStatus::Busy, "Busy"},
      {"it refuses the rate", {"Line In"}, theDefault, SoundInputStatus::FormatRefused, "None"},
      {"it fails", {"Line In"}, theDefault, SoundInputStatus::DeviceFailed, "None"},
      {"its buffer cannot be had", {"Line In"}, theDefault, SoundInputStatus::NoMemory, "None"},
      {"the chosen one is not connected",
       {"Line In"},
       SoundDeviceChoice::Named("USB Mic", 1, 2),
       SoundInputStatus::Ok,
       "None"},
  };
  for (const auto& c : cases) {
    FakeSoundInput input;
    input.devices = c.devices;
    input.openStatus = c.openStatus;
    SoundStream stream(input);
    LiveSoundLevel level(stream);
    // A missing device or an unlisted chosen one is found before any open. That is why the Ok rows
    // expect no opens.
    const auto reading = level.Tick(c.chosen, 44100);
    ASSERT_TRUE(reading) << c.name;
    EXPECT_EQ(reading->text, c.text) << c.name;
    EXPECT_TRUE(reading->alarm) << c.name;
    EXPECT_FALSE(level.Holding()) << c.name;
    if (c.openStatus == SoundInputStatus::Ok) {
      EXPECT_TRUE(input.opens.empty()) << c.name << ": nothing to open";
    }
  }
}

}  // namespace
}  // namespace sondral
