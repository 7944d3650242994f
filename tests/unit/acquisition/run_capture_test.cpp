// A run with the sound card chosen: the recording goes on after START, is polled to its end or stopped, and is
// kept as a 16-bit run of the samples it holds, or refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "acquisition/run.h"
#include "acquisition/sound_capture.h"
#include "acquisition/sound_level.h"
#include "acquisition/test_signal.h"
#include "settings/settings_apply.h"
#include "tests/fakes/run_rig.h"

namespace sondral {
namespace {

using namespace sondral::testing;

// The fake device's signal: a ramp that wraps, so every sample's place in the recording shows.
std::int16_t Ramp(std::uint64_t i) { return static_cast<std::int16_t>(i * 7 - 3000); }

// Chooses the sound card and a sample size of 1024 before each test; sound.prepare gives the fake
// device the Ramp signal, so each sample's value shows its index in the recording. The rig's bar,
// values, log, files, analysis and messages are what every test reads back.
class CaptureRun : public ::testing::Test, protected RunRig {
 protected:
  CaptureRun() {
    bar.ClickMenuItem(MenuItem::SoundCard);
    bar.SetFieldText(NumericField::SampleSize, "1024");
    sound.prepare = [](FakeSoundDevice& device) { device.signal = Ramp; };
  }

  // The run learns of new samples only through PollCapture, so each batch is followed by a poll;
  // the assertion needs a device, which exists only once START has opened one.
  void Produce(std::uint64_t samples) {
    ASSERT_NE(sound.device, nullptr);
    sound.device->Produce(samples);
    run.PollCapture();
  }

  // Built after the RunRig base, since base classes are constructed before members, so the bar and
  // the seams it takes already exist.
  AcquisitionRun run{RunValuesOf(values), bar, Seams(ports)};
};

// With N = 65536 the run records N + 2 = 65538 samples: 131076 bytes are handed over, while the
// WAV gets (N + 1) * 2 = 131074 bytes at a byteRate of 44100 * 2.
TEST_F(CaptureRun, RecordsNPlusTwoSamplesAndHandsThemOverAsASixteenBitRun) {
  bar.SetFieldText(NumericField::SampleSize, "65536");
  run.StartRun();
  EXPECT_TRUE(run.Capturing());
  EXPECT_TRUE(run.Running());
  // START only opens the recording: the log stops at busy until polls bring the samples in.
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "busy"}));
  ASSERT_EQ(sound.opens.size(), 1u);
  EXPECT_EQ(sound.opens[0].rateHz, 44100);
  EXPECT_EQ(sound.opens[0].device, 0);

  Produce(5 * 4410);
  // 22050 / 65538 is 33.6 %, shown truncated and right-aligned to three places.
  EXPECT_EQ(run.CaptureProgress(), std::optional<std::string>(" 33 %"));  // 22050 of 65538
  // 22050 + 44100 passes 65538, so this poll ends the recording and runs the whole hand-off.
  Produce(44100);
  EXPECT_FALSE(run.Capturing());
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(run.CaptureProgress(), std::nullopt);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "busy", "wave 131074", "postrun Spectral", "followup Spectral", "idle",
                           "endrun", "front"}));
  EXPECT_EQ(files.writtenHeader.sampleRate, 44100u);
  EXPECT_EQ(files.writtenHeader.bitsPerSample, 16);
  EXPECT_EQ(files.writtenHeader.byteRate, 88200u);
  EXPECT_EQ(files.writtenHeader.dataSize, 131074u);
  ASSERT_EQ(analysis.postedBuffer.size(), 131076u);
  EXPECT_EQ(analysis.posted.sampleSize, 65536);
  for (std::size_t i = 0; i < 65538; ++i) ASSERT_EQ(WordAt(analysis.postedBuffer, i), Ramp(i)) << i;
  EXPECT_EQ(WordAt(files.writtenSamples, 0), Ramp(1));  // Sondral.wav holds samples 1 .. N + 1
  EXPECT_EQ(memory.allocations, 1) << "the recording goes straight into the buffer the run reserved";
}

// Calls back from inside the hand-off's steps: the run's preparation and its hand-off, where the program's timers
// still tick.
class HookedHandOff : public RecordingAnalysisHandOff {
 public:
  using RecordingAnalysisHandOff::RecordingAnalysisHandOff;
  // Set by the test before the run starts; called after the base class's own step, so it sees the
  // run as that step leaves it.
  std::function<void()> during;
  void PreRun(RunMode mode) override {
    RecordingAnalysisHandOff::PreRun(mode);
    during();
  }
  void PostRun(RunMode mode, const RunSample& sample) override {
    RecordingAnalysisHandOff::PostRun(mode, sample);
    during();
  }
};

// A live level reader and the recording share soundStream. START takes the input from the live
// value, which answers Busy without opening anything while the run holds it. It reads again once
// the holder is Nobody.
TEST_F(CaptureRun, TheLiveValueOpensNothingFromStartToTheRunsEnd) {
  bar.SetFieldText(NumericField::SampleSize, "8818");
  LiveSoundLevel live(soundStream);
  // The first tick opens the device for its short read and has no reading yet; that open is the
  // first of the two counted later.
  EXPECT_FALSE(live.Tick(SoundDeviceChoice::AtPlace(0), 44100));
  ASSERT_NE(sound.device, nullptr);
  const std::shared_ptr<FakeSoundDevice> liveRead = sound.device;
  HookedHandOff handOff(log);
  // Same seams as the fixture's run except the hooked hand-off, so during runs inside this run's
  // pre-run and post-run steps.
  AcquisitionRun hooked{RunValuesOf(values), bar,
                        RunSeams{ports, memory, clock, delayer, display, handOff, files, messages, soundStream}};
  std::vector<std::string> shown;
  handOff.during = [&] {
    EXPECT_FALSE(liveRead->open) << "START closed the live value's short read";
    shown.push_back(hooked.CaptureProgress().value_or("nothing"));
    const std::optional<LiveReading> reading = live.Tick(SoundDeviceChoice::AtPlace(0), 44100);
    EXPECT_EQ(reading ? reading->text : "nothing", "Busy");
  };
  hooked.StartRun();
  ASSERT_TRUE(hooked.Capturing());
  sound.device->Produce(4410);
  hooked.PollCapture();
  EXPECT_EQ(hooked.CaptureProgress(), std::optional<std::string>(" 50 %"));  // 4410 of 8820
  sound.device->Produce(4410);
  hooked.PollCapture();
  ASSERT_FALSE(hooked.Running());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"  0 %", "100 %"})) << "the preparation, then the hand-off";
  EXPECT_EQ(sound.opens.size(), 2u) << "the live value's read and the recording, nothing while the run lasted";
  EXPECT_EQ(hooked.CaptureProgress(), std::nullopt);
  EXPECT_EQ(soundStream.Holder(), SoundUser::Nobody);
  EXPECT_FALSE(live.Tick(SoundDeviceChoice::AtPlace(0), 44100));
  EXPECT_EQ(sound.opens.size(), 3u) << "after the run the live value reads again";
}

// The chosen place is opened as device 2 at the stepped rate; 2205 samples exceed the 1026 needed
// for N = 1024, so one poll ends the run.
TEST_F(CaptureRun, RecordsAtTheChosenRateFromTheChosenDevice) {
  sound.devices = {"Microphone", "Line In"};
  bar.SetSoundDevice(SoundDeviceChoice::AtPlace(2));
  bar.StepFrequency(MouseButton::Left);
  bar.StepFrequency(MouseButton::Left);  // 44100 -> 32000 -> 22050
  run.StartRun();
  ASSERT_EQ(sound.opens.size(), 1u);
  EXPECT_EQ(sound.opens[0].rateHz, 22050);
  EXPECT_EQ(sound.opens[0].device, 2);
  Produce(2205);
  EXPECT_EQ(files.writtenHeader.sampleRate, 22050u);
  EXPECT_EQ(analysis.posted.sampleRate, 22050u);
}

// The device is found by name at START, wherever the system lists it now.
TEST_F(CaptureRun, RecordsFromTheNamedDeviceWhereverItIsListedNow) {
  // Counting from 1, the second USB Audio stands third in this list and fourth in the new one,
  // where the open goes.
  sound.devices = {"USB Audio", "Microphone", "USB Audio"};
  bar.SetSoundDevice(SoundDeviceChoice::Named("USB Audio", 2, 3));
  sound.devices = {"Microphone", "USB Audio", "Line In", "USB Audio"};  // one plugged in before it
  run.StartRun();
  ASSERT_EQ(sound.opens.size(), 1u);
  EXPECT_EQ(sound.opens[0].device, 4);
  EXPECT_TRUE(run.Capturing());
}

// The name is missing from the current list, so START opens nothing, shows one message and ends
// the run without writing.
TEST_F(CaptureRun, ANamedDeviceNotConnectedRecordsNothingAndSaysSo) {
  bar.SetSoundDevice(SoundDeviceChoice::Named("USB Audio", 1, 1));
  sound.devices = {"Microphone", "Line In"};  // unplugged: place 1 is another device now
  run.StartRun();
  EXPECT_TRUE(sound.opens.empty()) << "no other device is opened in its place";
  EXPECT_FALSE(run.Capturing());
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The sound input USB Audio is not connected."});
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "busy", "idle", "endrun"}));  // no wave, no hand-off
}

// Each rate of the list, as the frequency field steps to it or as byte 395 of a record gives it: the rate the device
// opens at, the field shows and the WAV header and the hand-off carry.
struct RateCase {
  const char* name;
  std::uint8_t recordIndex;  // byte 395, the rate's place in the list
  std::int32_t rateHz;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class CaptureRate : public CaptureRun, public ::testing::WithParamInterface<RateCase> {
 protected:
  // Shared end of both rate tests: the device and rate must be set before it is called. One second
  // of samples covers the 1026 needed at every rate, so dataSize is (1024 + 1) * 2 = 2050 whatever
  // the rate.
  void RecordAndCheck(int device) {
    const RateCase& c = GetParam();
    EXPECT_EQ(bar.FieldText(NumericField::Frequency), std::to_string(c.rateHz));
    run.StartRun();
    ASSERT_EQ(sound.opens.size(), 1u);
    EXPECT_EQ(sound.opens[0].rateHz, c.rateHz);
    EXPECT_EQ(sound.opens[0].device, device);
    Produce(static_cast<std::uint64_t>(c.rateHz));  // a second: more than N + 2 samples at any rate
    ASSERT_FALSE(run.Capturing());
    EXPECT_TRUE(messages.shown.empty());
    const auto rate = static_cast<std::uint32_t>(c.rateHz);
    EXPECT_EQ(files.writtenHeader.sampleRate, rate);
    EXPECT_EQ(files.writtenHeader.byteRate, 2 * rate);
    EXPECT_EQ(files.writtenHeader.bitsPerSample, 16);
    EXPECT_EQ(files.writtenHeader.blockAlign, 2);
    EXPECT_EQ(files.writtenHeader.dataSize, 2050u);
    // The run keeps its header in values too, equal byte for byte to the one written.
    EXPECT_EQ(WaveHeaderBytes(values.waveHeader), WaveHeaderBytes(files.writtenHeader));
    EXPECT_EQ(analysis.posted.sampleRate, rate);
    EXPECT_EQ(analysis.posted.bitsPerSample, 16);
  }
};

TEST_P(CaptureRate, SteppedToOnTheFrequencyField) {
  sound.devices = {"Microphone", "Line In"};
  bar.SetSoundDevice(SoundDeviceChoice::AtPlace(1));
  // Eight left steps reach the lowest rate from any of the eight; recordIndex right steps then
  // climb to the case's rate, e.g. 5 steps to 44100.
  for (int i = 0; i < 8; ++i) bar.StepFrequency(MouseButton::Left);  // the lowest
  for (int i = 0; i < GetParam().recordIndex; ++i) bar.StepFrequency(MouseButton::Right);
  RecordAndCheck(1);
}

// Loads a record as the program saves it for a sound card, with soundRateIndex from the case; its
// soundDevice 2 is the place the run must open.
TEST_P(CaptureRate, LoadedFromTheRecord) {
  SettingsRecord record = InitialSettingsRecord();
  record.sampleSize = 1024;
  record.averaging = 6;
  record.spectralChecked = 1;
  record.bit16Checked = 1;  // as the program saves a card's record, for an earlier Sondral
  record.port378Checked = 1;
  record.soundSource = 1;
  record.soundDevice = 2;
  record.soundRateIndex = GetParam().recordIndex;
  sound.devices = {"Microphone", "Line In"};
  ApplyLoadedSettings(record, {values.samplingFrequency, values.sampleSize, values.averaging}, values.settings,
                      values.horizontalLayout, bar);
  RecordAndCheck(2);
}

// recordIndex runs 0 to 7 in the list's order, and each case is named for its rate.
INSTANTIATE_TEST_SUITE_P(Rates, CaptureRate,
                         ::testing::Values(RateCase{"Hz8000", 0, 8000}, RateCase{"Hz11025", 1, 11025},
                                           RateCase{"Hz16000", 2, 16000}, RateCase{"Hz22050", 3, 22050},
                                           RateCase{"Hz32000", 4, 32000}, RateCase{"Hz44100", 5, 44100},
                                           RateCase{"Hz48000", 6, 48000}, RateCase{"Hz96000", 7, 96000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second START stops the recording after 13330 samples. As with N, the run keeps two fewer,
// 13328, as its sample size, writes (13328 + 1) * 2 = 26658 bytes and hands over a buffer holding
// index 13329.
TEST_F(CaptureRun, AStartDuringTheRecordingStopsItAndKeepsWhatItHolds) {
  bar.SetFieldText(NumericField::SampleSize, "65536");
  run.StartRun();
  Produce(3 * 4410 + 100);  // three buffers back, a fourth part filled
  run.StartRun();
  EXPECT_FALSE(run.Capturing());
  EXPECT_TRUE(messages.shown.empty());
  constexpr std::int32_t kept = 3 * 4410 + 100 - 2;
  EXPECT_EQ(analysis.posted.sampleSize, kept);
  EXPECT_EQ(files.writtenHeader.dataSize, static_cast<std::uint32_t>((kept + 1) * 2));
  EXPECT_EQ(values.waveHeader.dataSize, files.writtenHeader.dataSize);
  EXPECT_EQ(values.sampleSize, 65536);  // the field keeps N
  EXPECT_EQ(bar.FieldText(NumericField::SampleSize), "65536");
  EXPECT_EQ(WordAt(analysis.postedBuffer, static_cast<std::size_t>(kept) + 1), Ramp(kept + 1));
  EXPECT_EQ(log.back(), "front");
}

// StopCaptureForExit after 4410 samples keeps 4408 and writes a WAV of (4408 + 1) * 2 = 8818
// bytes. It keeps the files for Functional, but no post-run, follow-up or front step follows.
TEST_F(CaptureRun, ACloseDuringTheRecordingWritesItsFilesAndHandsNothingOver) {
  bar.SetModeChecked(AnalysisMode::Functional, true);
  bar.SetFieldText(NumericField::SampleSize, "65536");
  run.StartRun();
  Produce(4410);
  run.StopCaptureForExit();
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(log, (EventLog{"prerun Functional", "busy", "wave 8818", "keepfiles Functional", "idle", "endrun"}));
  EXPECT_EQ(analysis.posted.sampleSize, 4408);
}

// A close or a log-off while the recording is prepared (in the pre-run step's waits): the recording does not begin,
// nothing is written or handed over, and the run ends at once instead of after a whole recording.
TEST_F(CaptureRun, AnExitWhileTheRecordingIsPreparedRecordsNothing) {
  // The hook runs inside the pre-run step, before any device is opened; there PreparingCapture is
  // true, and an exit ends the run without opening anything.
  bar.SetFieldText(NumericField::SampleSize, "65536");
  bool preparing = false;
  analysis.duringPreRun = [&] {
    preparing = run.PreparingCapture();
    run.StopCaptureForExit();
  };
  run.StartRun();
  EXPECT_TRUE(preparing);
  EXPECT_FALSE(run.PreparingCapture());
  EXPECT_FALSE(run.Capturing());
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(sound.opens.empty());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "endrun"}));
  analysis.duringPreRun = nullptr;
  run.StartRun();
  EXPECT_TRUE(run.Capturing()) << "the next START records";
}

// A test-mode run prepares no recording: an exit in its pre-run step waits for the run, which keeps its sample.
TEST_F(CaptureRun, AnExitDuringATestRunsPreRunLeavesTheRunWhole) {
  // Test mode opens no device, so PreparingCapture stays false in the pre-run step, and the exit
  // there lets the run write its 2050 bytes and hand them over.
  bar.ClickMenuItem(MenuItem::Test);
  bool preparing = true;
  analysis.duringPreRun = [&] {
    preparing = run.PreparingCapture();
    run.StopCaptureForExit();
  };
  run.StartRun();
  EXPECT_FALSE(preparing);
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "busy", "delay 1", "wave 2050", "postrun Spectral", "followup Spectral",
                           "idle", "endrun", "front"}));
}

struct FailureCase {
  const char* name;
  std::vector<std::string> devices;
  SoundInputStatus openStatus;
  bool failMidway;  // the device fails after the recording began
  // Samples produced after the start, before a second START stops a recording still going.
  std::uint64_t producedBeforeStop;
  std::string message;
};

class CaptureRunFailure : public CaptureRun, public ::testing::WithParamInterface<FailureCase> {};

// Cases that fail at open never capture. The others produce samples, optionally with the device
// marked failed, and are stopped by a second START if still capturing. Each case must show exactly
// its one message and log no wave or hand-off.
TEST_P(CaptureRunFailure, ShowsItsMessageAndWritesNothing) {
  const FailureCase& c = GetParam();
  sound.devices = c.devices;
  sound.openStatus = c.openStatus;
  bar.SetFieldText(NumericField::SampleSize, "65536");
  run.StartRun();
  if (run.Capturing()) {
    if (c.failMidway) sound.device->failed = true;
    Produce(c.producedBeforeStop);
    if (run.Capturing()) run.StartRun();
  }
  EXPECT_FALSE(run.Capturing());
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "busy", "idle", "endrun"}));  // no wave, no hand-off
}

// An empty device list, a refused rate and a lack of ring memory fail at START; a device marked
// failed after 10 samples, or a recording stopped after 33, fails later.
INSTANTIATE_TEST_SUITE_P(
    Failures, CaptureRunFailure,
    ::testing::Values(FailureCase{"NoDevice", {}, SoundInputStatus::Ok, false, 0, "No sound input found."},
                      FailureCase{"RateRefused",
                                  {"Line In"},
                                  SoundInputStatus::FormatRefused,
                                  false,
                                  0,
                                  "The default sound input cannot record at 44100 Hz."},
                      FailureCase{"DeviceFails", {"Line In"}, SoundInputStatus::Ok, true, 10, soundStoppedText},
                      FailureCase{
                          "RingMemory", {"Line In"}, SoundInputStatus::NoMemory, false, 0, "Not Enough Memory!"},
                      FailureCase{"StoppedTooSoon", {"Line In"}, SoundInputStatus::Ok, false, 33, stoppedTooSoonText}),
    [](const auto& info) { return std::string(info.param.name); });

// Beside the 33-sample failure case, 34 produced samples is the fewest kept, as 32.
TEST_F(CaptureRun, KeepsTheLastStoppedRecordingOfThirtyFourSamples) {
  bar.SetFieldText(NumericField::SampleSize, "65536");
  run.StartRun();
  Produce(34);
  run.StartRun();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(analysis.posted.sampleSize, 32);
}

// Stepping right from 44100 gives 48000. Test mode writes a 48000 Hz, 16-bit header without
// opening the card, and hands over 1026 = N + 2 samples of TestSample16, 2052 bytes.
TEST_F(CaptureRun, TestModeSynthesisesTheSineAtTheCardsRateWithoutOpeningIt) {
  bar.ClickMenuItem(MenuItem::Test);
  bar.StepFrequency(MouseButton::Right);  // 48000
  run.StartRun();
  EXPECT_TRUE(sound.opens.empty());
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(clock.setRequests.empty());  // no time correction after a sound card's run
  EXPECT_EQ(files.writtenHeader.sampleRate, 48000u);
  EXPECT_EQ(files.writtenHeader.bitsPerSample, 16);
  ASSERT_EQ(analysis.postedBuffer.size(), 2052u);
  for (std::size_t i = 0; i < 1026; ++i) ASSERT_EQ(WordAt(analysis.postedBuffer, i), TestSample16(i)) << i;
}

}  // namespace
}  // namespace sondral
