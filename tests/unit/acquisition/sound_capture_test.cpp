#include "acquisition/sound_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "tests/fakes/fake_sound_input.h"

namespace sondral {
namespace {

using testing::FakeSoundDevice;
using testing::FakeSoundInput;

// What the test does to the device between polls, in order; after the script the device records until the capture
// ends. Time follows what the device records (Record, RecordUnpolled, LoseUnseen) and the steps that only let time
// pass (Silence, StandStill).
struct Step {
  enum Kind {
    Record,          // polled after every `chunk` samples
    RecordUnpolled,  // the window thread was busy
    LoseUnseen,      // the whole process stood still and the system let these samples go before the driver
    StandStill,      // milliseconds in which the whole process stood still and the samples waited upstream
    Burst,           // the samples that waited upstream arrive at once, polled as they come
    HoldBack,
    Release,
    Fail,
    StopCapture,
    Silence,  // milliseconds in which the device records nothing while the window thread polls
  } kind;
  std::uint64_t amount = 0;
};

using Counts = FakeSoundDevice::Counts;

// The device's position counts as a driver's does.
std::function<void(FakeSoundInput&)> Counting(Counts counts) {
  return [counts](FakeSoundInput& input) {
    input.prepare = [counts](FakeSoundDevice& device) { device.counts = counts; };
  };
}

struct CaptureCase {
  const char* name;
  std::vector<std::string> devices;
  std::function<void(FakeSoundInput&)> setup;
  int device;
  int rateHz;
  std::int32_t sampleSize;
  std::vector<Step> script;
  CapturePhase phase;
  const char* message;          // after Failed
  std::int32_t keptSampleSize;  // after Done
  std::uint64_t endsBy = 0;     // when set: the capture ended before the device had offered more samples than this
};
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint64_t chunk = 100;  // samples the device records between two polls
constexpr std::uint32_t pollMs = 50;  // the window thread's poll while the device is silent

struct Outcome {
  CapturePhase phase;
  std::string message;
  std::int32_t keptSampleSize = 0;
  std::vector<std::int16_t> samples;
  std::uint64_t offered = 0;  // samples the device had recorded or lost when the capture ended
};

Outcome RunCase(const CaptureCase& c, FakeSoundInput& input) {
  input.devices = c.devices;
  if (c.setup) c.setup(input);
  std::vector<std::uint8_t> buffer((static_cast<std::size_t>(c.sampleSize) + 2) * 2);
  SoundStream stream(input);
  SoundCapture capture(stream, {c.device, c.rateHz, c.sampleSize}, buffer);
  std::uint64_t offered = 0;  // the device's samples so far, its clock
  std::uint32_t extraMs = 0;
  const auto now = [&] {
    return static_cast<std::uint32_t>(1000 + offered * 1000 / static_cast<std::uint64_t>(c.rateHz)) + extraMs;
  };
  CapturePhase phase = capture.Start(now());
  std::uint64_t endedAt = 0;
  const auto poll = [&] {
    phase = capture.Poll(now());
    if (phase != CapturePhase::Recording && endedAt == 0) endedAt = offered;
  };
  const auto record = [&](std::uint64_t samples, bool clockRuns) {
    for (std::uint64_t done = 0; done < samples && phase == CapturePhase::Recording; done += chunk) {
      const std::uint64_t n = std::min(chunk, samples - done);
      input.device->Produce(n);
      if (clockRuns) offered += n;
      poll();
    }
  };
  for (const Step& step : c.script) {
    if (phase != CapturePhase::Recording) break;
    switch (step.kind) {
      case Step::Record:
        record(step.amount, true);
        break;
      case Step::RecordUnpolled:
        input.device->Produce(step.amount);
        offered += step.amount;
        break;
      case Step::LoseUnseen:
        input.device->LoseUnseen(step.amount);
        offered += step.amount;
        break;
      case Step::StandStill:
        extraMs += static_cast<std::uint32_t>(step.amount);
        break;
      case Step::Burst:
        record(step.amount, false);
        break;
      case Step::HoldBack:
        input.device->holdBack = true;
        break;
      case Step::Release:
        input.device->holdBack = false;
        break;
      case Step::Fail:
        input.device->failed = true;
        poll();
        break;
      case Step::StopCapture:
        phase = capture.Stop(now());
        break;
      case Step::Silence:
        for (std::uint32_t ms = 0; ms < step.amount; ms += pollMs) {
          extraMs += pollMs;
          poll();
          if (phase != CapturePhase::Recording) break;
        }
        if (step.amount == 0) poll();
        break;
    }
  }
  record(static_cast<std::uint64_t>(c.sampleSize) * 4, true);
  Outcome outcome{phase, capture.Message(), 0, {}, endedAt};
  if (phase == CapturePhase::Done) {
    outcome.keptSampleSize = capture.KeptSampleSize();
    outcome.samples.resize(capture.KeptSamples());
    std::memcpy(outcome.samples.data(), buffer.data(), outcome.samples.size() * 2);
  }
  return outcome;
}

const std::vector<std::string> oneDevice{"Line In"};

class SoundCaptureCases : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(SoundCaptureCases, EndsAsExpected) {
  const CaptureCase& c = GetParam();
  FakeSoundInput input;
  const Outcome outcome = RunCase(c, input);
  ASSERT_EQ(outcome.phase, c.phase) << outcome.message;
  if (c.endsBy != 0) {
    EXPECT_LE(outcome.offered, c.endsBy) << "found at the next poll, not later";
  }
  if (c.phase == CapturePhase::Failed) {
    EXPECT_EQ(outcome.message, c.message);
    return;
  }
  EXPECT_EQ(outcome.keptSampleSize, c.keptSampleSize);
  // Every kept sample is the device's own, from its first on: none short, none shifted.
  ASSERT_EQ(outcome.samples.size(), static_cast<std::size_t>(c.keptSampleSize) + 2);
  for (std::size_t i = 0; i < outcome.samples.size(); ++i) {
    ASSERT_EQ(outcome.samples[i], static_cast<std::int16_t>(i)) << "sample " << i;
  }
  EXPECT_FALSE(input.device->open) << "the device is closed at the end";
}

const CaptureCase captureCases[] = {
    {"a whole capture", oneDevice, {}, 0, 8000, 1024, {}, CapturePhase::Done, "", 1024},
    {"the ring goes round many times", oneDevice, {}, 0, 8000, 262144, {}, CapturePhase::Done, "", 262144},
    {"a stop keeps what was recorded",
     oneDevice,
     {},
     0,
     44100,
     65536,
     {{Step::Record, 5000}, {Step::StopCapture}},
     CapturePhase::Done,
     "",
     4998},
    {"a stop at 34 samples keeps 32",
     oneDevice,
     {},
     0,
     8000,
     1024,
     {{Step::Record, 34}, {Step::StopCapture}},
     CapturePhase::Done,
     "",
     32},
    {"a stop at 33 samples keeps nothing",
     oneDevice,
     {},
     0,
     8000,
     1024,
     {{Step::Record, 33}, {Step::StopCapture}},
     CapturePhase::Failed,
     "The recording was stopped before it held 32 samples.",
     0},
    {"a stop before anything",
     oneDevice,
     {},
     0,
     8000,
     1024,
     {{Step::StopCapture}},
     CapturePhase::Failed,
     "The recording was stopped before it held 32 samples.",
     0},
    {"no device", {}, {}, 0, 44100, 1024, {}, CapturePhase::Failed, "No sound input found.", 0},
    {"the device refuses the rate",
     oneDevice,
     [](FakeSoundInput& input) { input.refusedRates[96000] = SoundInputStatus::FormatRefused; },
     0,
     96000,
     1024,
     {},
     CapturePhase::Failed,
     "The default sound input cannot record at 96000 Hz.",
     0},
    {"the chosen device refuses, by its name",
     {"Microphone", "Line In"},
     [](FakeSoundInput& input) { input.refusedRates[11025] = SoundInputStatus::FormatRefused; },
     2,
     11025,
     1024,
     {},
     CapturePhase::Failed,
     "The sound input Line In cannot record at 11025 Hz.",
     0},
    {"a device no longer listed falls back to the default, so named",
     {"Microphone"},
     [](FakeSoundInput& input) { input.refusedRates[8000] = SoundInputStatus::FormatRefused; },
     3,
     8000,
     1024,
     {},
     CapturePhase::Failed,
     "The default sound input cannot record at 8000 Hz.",
     0},
    {"another program holds the device",
     oneDevice,
     [](FakeSoundInput& input) { input.openStatus = SoundInputStatus::Busy; },
     0,
     22050,
     1024,
     {},
     CapturePhase::Failed,
     "The default sound input cannot record at 22050 Hz.",
     0},
    {"the device fails mid-capture",
     oneDevice,
     {},
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::Fail}},
     CapturePhase::Failed,
     "The sound input stopped during the recording.",
     0},
    {"the device goes silent while the window thread polls",
     oneDevice,
     {},
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::Silence, 3100}},
     CapturePhase::Failed,
     "The sound input stopped during the recording.",
     0},
    {"buffers back late within the ring lose nothing",
     oneDevice,
     {},
     0,
     8000,
     32768,
     {{Step::HoldBack}, {Step::Record, 15000}, {Step::Release}},
     CapturePhase::Done,
     "",
     32768},
    // The first poll after the ring ran over stops the capture.
    {"buffers back too late overflow the ring",
     oneDevice,
     {},
     0,
     8000,
     65536,
     {{Step::HoldBack}, {Step::Record, 20000}},
     CapturePhase::Failed,
     "The sound input lost 100 samples; the recording was not kept.",
     0},
    {"a lost buffer is seen at the next poll",
     oneDevice,
     {},
     0,
     8000,
     32768,
     {{Step::HoldBack}, {Step::RecordUnpolled, 16800}, {Step::Release}, {Step::Silence, 0}},
     CapturePhase::Failed,
     "The sound input lost 800 samples; the recording was not kept.",
     0,
     16800},
    // 8000 Hz: buffers of 800, 16000 samples in the ring. 3000 samples polled, then 20000 while the window thread is
    // busy: the ring holds samples up to 18400, the 4600 after them found no buffer.
    {"a busy window thread lets the ring run dry, every sample counted",
     oneDevice,
     Counting(Counts::EverySample),
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::RecordUnpolled, 20000}, {Step::Silence, 0}},
     CapturePhase::Failed,
     "The sound input lost 4600 samples; the recording was not kept.",
     0,
     23000},
    {"a dry ring with a count of buffered samples only, timed",
     oneDevice,
     Counting(Counts::BufferedSamples),
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::RecordUnpolled, 20000}, {Step::Silence, 0}},
     CapturePhase::Failed,
     "The sound input lost 4600 samples; the recording was not kept.",
     0,
     23000},
    {"a dry ring with a count in milliseconds, timed",
     oneDevice,
     Counting(Counts::Milliseconds),
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::RecordUnpolled, 20000}, {Step::Silence, 0}},
     CapturePhase::Failed,
     "The sound input lost 4600 samples; the recording was not kept.",
     0,
     23000},
    // The whole process stood still for 5 s and the system let those samples go: neither the count nor the ring
    // shows it, elapsed time does once it has lasted a second of polling. No buffer came back for 5 s, but the
    // window thread was not polling then: no stall.
    {"samples lost while the process stood still, found by the time",
     oneDevice,
     Counting(Counts::BufferedSamples),
     0,
     8000,
     262144,
     {{Step::Record, 3000}, {Step::LoseUnseen, 40000}},
     CapturePhase::Failed,
     "The sound input lost 40000 samples; the recording was not kept.",
     0,
     43000 + 8000 + 800},
    {"samples that waited while the process stood still are kept",
     oneDevice,
     Counting(Counts::BufferedSamples),
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::StandStill, 500}, {Step::Burst, 4000}},
     CapturePhase::Done,
     "",
     65536},
    {"a position in milliseconds keeps a whole recording",
     oneDevice,
     Counting(Counts::Milliseconds),
     0,
     44100,
     262144,
     {},
     CapturePhase::Done,
     "",
     262144},
    // 1026 samples, all in the ring when it ran dry: the 4100 lost came after them.
    {"a drop after the last sample keeps the recording, every sample counted",
     oneDevice,
     Counting(Counts::EverySample),
     0,
     8000,
     1024,
     {{Step::Record, 100}, {Step::RecordUnpolled, 20000}},
     CapturePhase::Done,
     "",
     1024},
    {"a drop after the last sample keeps the recording, buffered samples counted",
     oneDevice,
     Counting(Counts::BufferedSamples),
     0,
     8000,
     1024,
     {{Step::Record, 100}, {Step::RecordUnpolled, 20000}},
     CapturePhase::Done,
     "",
     1024},
    // 8000 samples lost after sample 3200; a stop before the time check is sure keeps the 2400 that came back
    // while elapsed time agreed, none from after the gap.
    {"a stop keeps only what came before a shortfall",
     oneDevice,
     Counting(Counts::BufferedSamples),
     0,
     8000,
     65536,
     {{Step::Record, 3000}, {Step::LoseUnseen, 8000}, {Step::Record, 200}, {Step::StopCapture}},
     CapturePhase::Done,
     "",
     2398},
    {"the ring's buffers cannot be allocated",
     oneDevice,
     [](FakeSoundInput& input) { input.openStatus = SoundInputStatus::NoMemory; },
     0,
     44100,
     1024,
     {},
     CapturePhase::Failed,
     "Not Enough Memory!",
     0},
};
INSTANTIATE_TEST_SUITE_P(SoundCapture, SoundCaptureCases, ::testing::ValuesIn(captureCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(SoundCapture, OpensTheRingAtTheRateWithAtLeastASecondQueued) {
  for (const int rateHz : {8000, 11025, 44100, 96000}) {
    const SoundCaptureFormat format = CaptureFormatFor(0, rateHz);
    EXPECT_EQ(format.rateHz, rateHz);
    EXPECT_GE(format.bufferSamples, rateHz / 20) << "at least 50 ms each";
    EXPECT_LE(format.bufferSamples, rateHz / 10) << "at most 100 ms each";
    EXPECT_GE(format.bufferSamples * format.bufferCount, rateHz) << "at least a second queued";
  }
  FakeSoundInput input;
  SoundStream stream(input);
  std::vector<std::uint8_t> buffer(1026 * 2);
  SoundCapture capture(stream, {1, 48000, 1024}, buffer);
  ASSERT_EQ(capture.Start(0), CapturePhase::Recording);
  ASSERT_EQ(input.opens.size(), 1u);
  EXPECT_EQ(input.opens[0].device, 1);
  EXPECT_EQ(input.opens[0].rateHz, 48000);
  EXPECT_EQ(input.device->QueuedCount(), static_cast<std::size_t>(soundRingBuffers)) << "the whole ring is queued";
}

TEST(SoundCapture, ProgressShowsThePercentReceived) {
  FakeSoundInput input;
  SoundStream stream(input);
  std::vector<std::uint8_t> buffer(1000 * 2);
  SoundCapture capture(stream, {0, 8000, 998}, buffer);  // 1000 samples
  ASSERT_EQ(capture.Start(0), CapturePhase::Recording);
  EXPECT_EQ(capture.ProgressText(), "  0 %");
  input.device->signal = [](std::uint64_t) { return std::int16_t{0}; };
  const struct {
    std::uint64_t more;
    const char* text;
  } steps[] = {{0, "  0 %"}, {800, " 80 %"}};
  for (const auto& step : steps) {
    input.device->Produce(step.more);
    ASSERT_EQ(capture.Poll(10), CapturePhase::Recording);
    EXPECT_EQ(capture.ProgressText(), step.text);
  }
  std::vector<std::uint8_t> more(3000 * 2);
  SoundCapture partial(stream, {0, 8000, 2998}, more);  // 3000 samples: 800 of them is 26.6 %
  ASSERT_EQ(partial.Start(0), CapturePhase::Recording);
  input.device->Produce(800);
  ASSERT_EQ(partial.Poll(10), CapturePhase::Recording);
  EXPECT_EQ(partial.ProgressText(), " 26 %");
  input.device->Produce(2400);
  ASSERT_EQ(partial.Poll(20), CapturePhase::Done);
  EXPECT_EQ(partial.ProgressText(), "100 %");
}

}  // namespace
}  // namespace sondral
