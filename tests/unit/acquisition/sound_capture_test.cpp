#include "acquisition/sound_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "tests/fakes/fake_sound_input.h"

namespace sondral {
namespace {

using testing::FakeSoundDevice;
using testing::FakeSoundInput;

// What the test does to the device between polls, in order; after the script the device records until the capture
// ends.
struct Step {
  enum Kind { Record, RecordUnpolled, HoldBack, Release, Fail, StopCapture, Silence } kind;
  std::uint64_t amount = 0;  // samples recorded, or milliseconds of silence
};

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
};
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint64_t chunk = 100;  // samples the device records between two polls

struct Outcome {
  CapturePhase phase;
  std::string message;
  std::int32_t keptSampleSize = 0;
  std::vector<std::int16_t> samples;
};

Outcome RunCase(const CaptureCase& c, FakeSoundInput& input) {
  input.devices = c.devices;
  if (c.setup) c.setup(input);
  SoundCapture capture(input, {c.device, c.rateHz, c.sampleSize});
  std::uint32_t nowMs = 1000;
  CapturePhase phase = capture.Start(nowMs);
  const auto record = [&](std::uint64_t samples) {
    for (std::uint64_t done = 0; done < samples && phase == CapturePhase::Recording; done += chunk) {
      input.device->Produce(std::min(chunk, samples - done));
      nowMs += static_cast<std::uint32_t>(chunk * 1000 / static_cast<std::uint64_t>(c.rateHz));
      phase = capture.Poll(nowMs);
    }
  };
  for (const Step& step : c.script) {
    if (phase != CapturePhase::Recording) break;
    switch (step.kind) {
      case Step::Record:
        record(step.amount);
        break;
      case Step::RecordUnpolled:  // the window thread was busy
        input.device->Produce(step.amount);
        break;
      case Step::HoldBack:
        input.device->holdBack = true;
        break;
      case Step::Release:
        input.device->holdBack = false;
        break;
      case Step::Fail:
        input.device->failed = true;
        phase = capture.Poll(nowMs);
        break;
      case Step::StopCapture:
        phase = capture.Stop();
        break;
      case Step::Silence:
        nowMs += static_cast<std::uint32_t>(step.amount);
        phase = capture.Poll(nowMs);
        break;
    }
  }
  record(static_cast<std::uint64_t>(c.sampleSize) * 4);
  Outcome outcome{phase, capture.Message(), 0, {}};
  if (phase == CapturePhase::Done) {
    outcome.keptSampleSize = capture.KeptSampleSize();
    outcome.samples.assign(capture.Samples().begin(), capture.Samples().end());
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
     "The sound input Line In cannot record at 96000 Hz.",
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
    {"a device no longer listed falls back to the default",
     {"Microphone"},
     [](FakeSoundInput& input) { input.refusedRates[8000] = SoundInputStatus::FormatRefused; },
     3,
     8000,
     1024,
     {},
     CapturePhase::Failed,
     "The sound input Microphone cannot record at 8000 Hz.",
     0},
    {"another program holds the device",
     oneDevice,
     [](FakeSoundInput& input) { input.openStatus = SoundInputStatus::Busy; },
     0,
     22050,
     1024,
     {},
     CapturePhase::Failed,
     "The sound input Line In cannot record at 22050 Hz.",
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
    {"the device goes silent",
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
    {"a lost buffer found at the end",
     oneDevice,
     {},
     0,
     8000,
     32768,
     {{Step::HoldBack}, {Step::RecordUnpolled, 16800}, {Step::Release}, {Step::Silence, 0}},
     CapturePhase::Failed,
     "The sound input lost 800 samples; the recording was not kept.",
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
  SoundCapture capture(input, {1, 48000, 1024});
  ASSERT_EQ(capture.Start(0), CapturePhase::Recording);
  ASSERT_EQ(input.opens.size(), 1u);
  EXPECT_EQ(input.opens[0].device, 1);
  EXPECT_EQ(input.opens[0].rateHz, 48000);
  EXPECT_EQ(input.device->QueuedCount(), static_cast<std::size_t>(soundRingBuffers)) << "the whole ring is queued";
}

TEST(SoundCapture, ProgressShowsThePercentReceived) {
  FakeSoundInput input;
  SoundCapture capture(input, {0, 8000, 998});  // 1000 samples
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
  SoundCapture partial(input, {0, 8000, 2998});  // 3000 samples: 800 of them is 26.6 %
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
