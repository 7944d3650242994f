/*
 * Tests for the acquisition run, which drive AcquisitionRun through the fakes of RunRig: the menu
 * bar, a simulated converter on port 378, the memory status, the sample files, the analysis
 * hand-off and the clock. Each test sets the bar or a fake, calls Start, and then reads what the
 * run left behind: the event log, the written wave header and samples, the posted buffer, the port
 * traffic and the messages shown. For a sample size N, the run posts N + 2 samples and writes N +
 * 1 of them to the file, starting at the second; the byte counts asserted below follow from that.
 * Two groups of tests call pure functions directly, FreeMemoryLimit and the test signal, with no
 * run at all.
 */
#include "acquisition/run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "acquisition/acquisition_messages.h"
#include "acquisition/memory_rule.h"
#include "acquisition/test_signal.h"
#include "settings/settings_messages.h"
#include "simulator/simulated_device.h"
#include "tests/fakes/recording_port_access.h"
#include "tests/fakes/run_rig.h"

namespace sondral {
namespace {

using namespace sondral::testing;

// The 16-bit sample i the simulated converter gives with `averaging` conversions per sample.
std::int16_t ExpectedSimulatedWord(std::uint32_t i, std::int32_t averaging) {
  // Each sample i uses the conversions i*averaging through i*averaging + averaging - 1, centred by
  // subtracting 512. Integer division truncates the mean toward zero before the scaling by 64. For
  // example, centred codes 8, 8, 9, 9 sum to 34, the mean is 8, and the word is 512.
  int sum = 0;
  for (std::int32_t c = 0; c < averaging; ++c) sum += sim::Code16(i * averaging + c) - 512;
  return static_cast<std::int16_t>(sum / averaging * 64);
}

// Every test starts from the same settings: a real 16-bit run on port 378 with N = 1024 and
// averaging 4, so that the default expectations below (2050 file bytes, 34750 Hz) hold unless a
// test changes them.
class RunFixture : public ::testing::Test, protected RunRig {
 protected:
  RunFixture() {
    bar.ClickMenuItem(MenuItem::Port378);
    bar.SetFieldText(NumericField::SampleSize, "1024");
    bar.SetFieldText(NumericField::Averaging, "4");
    bar.ClickMenuItem(MenuItem::TimeCorrection);  // off unless a test wants it
  }

  // Each call builds a new AcquisitionRun, so all state between calls lives in the rig. A test
  // that must watch Running across calls keeps its own run instead.
  void Start(PortAccess& portLayer) { AcquisitionRun(RunValuesOf(values), bar, Seams(portLayer)).StartRun(); }
  void Start() { Start(ports); }
  // ClickMenuItem toggles the item, so clicking only on a mismatch sets the wanted state whatever
  // it was before.
  void Check(MenuItem item, bool checked) {
    if (bar.MenuChecked(item) != checked) bar.ClickMenuItem(item);
  }
};

// With N = 1024, the file holds 1025 words, which is 2050 bytes. riffSize is dataSize + 36, giving
// 2086, and the rate is 139000 / 4 = 34750 Hz, giving 69500 bytes per second. The posted buffer
// holds 1026 words, which is 2052 bytes.
TEST_F(RunFixture, ARealSixteenBitRunGoesThroughEveryStepInOrder) {
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(log, (EventLog{"prerun Spectral", "busy", "delay 1", "wave 2050", "postrun Spectral", "followup Spectral",
                           "idle", "endrun", "front"}));
  EXPECT_EQ(files.writtenHeader.dataSize, 2050u);
  EXPECT_EQ(files.writtenHeader.riffSize, 2086u);
  EXPECT_EQ(files.writtenHeader.byteRate, 69500u);  // 34750 Hz, 2 bytes
  // The header the run keeps in the values must be byte for byte the header it wrote.
  EXPECT_EQ(std::memcmp(&values.waveHeader, &files.writtenHeader, sizeof(WaveHeader)), 0);
  EXPECT_EQ(analysis.posted.sampleSize, 1024);
  EXPECT_EQ(analysis.posted.bitsPerSample, 16);
  EXPECT_EQ(analysis.posted.sampleRate, 34750u);
  EXPECT_EQ(analysis.postedBuffer.size(), 2052u);
}

// The mode reaches both the prerun and the postrun entries; index 4 of the log is the postrun
// entry in the order asserted above.
TEST_F(RunFixture, TheModeCheckedOnTheBarIsTheModeHandedOver) {
  bar.SetModeChecked(AnalysisMode::Functional, true);
  Start();
  EXPECT_EQ(log.front(), "prerun Functional");
  EXPECT_EQ(log[4], "postrun Functional");
}

// The path check comes before the probe. Because of that, the recorder shows no traffic and no
// step is logged.
TEST_F(RunFixture, SampleFilePathsThatCouldNotBeFormedRefuseTheRunBeforeAnyPortIsTouched) {
  values.paths.samplePathsValid = false;
  RecordingPortAccess recorder;
  Start(recorder);
  EXPECT_EQ(messages.shown, std::vector<std::string>{samplePathTooLong});
  EXPECT_TRUE(recorder.traffic.empty());
  EXPECT_TRUE(log.empty());
}

enum class Refusal { NoAdc, PhysicalMemory, Allocation };

struct RefusalCase {
  Refusal refusal;
  const char* message;
};

// The fixture runs once for each refusal in the table below.
class RunRefusal : public RunFixture, public ::testing::WithParamInterface<RefusalCase> {};

// Each case breaks exactly one precondition. Time correction is turned on so that any clock
// request made before the refusal would show up in setRequests.
TEST_P(RunRefusal, ShowsItsMessageAndChangesNothing) {
  switch (GetParam().refusal) {
    case Refusal::NoAdc:
      bar.ClickMenuItem(MenuItem::Port278);  // the simulated converter sits on 378
      break;
    case Refusal::PhysicalMemory:
      // A load of 100 percent gives a free-memory limit of 0, so no run can be below it.
      memory.status = {100, 1ull << 30};
      break;
    case Refusal::Allocation:
      memory.failAllocation = true;
      break;
  }
  Check(MenuItem::TimeCorrection, true);
  // The values are snapshotted before the run; a refused run must leave the header, the sample
  // size and the averaging exactly as they were.
  const ProcessValues before = values;
  Start();
  EXPECT_EQ(messages.shown, std::vector<std::string>{GetParam().message});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(std::memcmp(&values.waveHeader, &before.waveHeader, sizeof(WaveHeader)), 0);
  EXPECT_EQ(values.sampleSize, before.sampleSize);
  EXPECT_EQ(values.averaging, before.averaging);
  EXPECT_EQ(device.ConversionsSinceReset(), 0u);
  EXPECT_EQ(ports.disableCount, 0);
  EXPECT_TRUE(clock.setRequests.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RunRefusal,
                         ::testing::Values(RefusalCase{Refusal::NoAdc, noAdcFound},
                                           RefusalCase{Refusal::PhysicalMemory, notEnoughPhysicalMemory},
                                           RefusalCase{Refusal::Allocation, notEnoughMemory}));

// The run needs N + 2 = 1024 words, which is 2048 bytes. A total of 4096 at 50 percent load gives
// a limit of exactly 2048, and the run is refused because the need must be strictly below the
// limit. A total of 4100 gives a limit of 2050, and the run goes ahead, writing 1023 words, which
// is 2046 bytes.
TEST_F(RunFixture, TheMemoryRuleRefusesWhatIsNotBelowTheLimit) {
  bar.SetFieldText(NumericField::SampleSize, "1022");  // 1024 words: 2048 bytes
  memory.status = {50, 4096};                          // limit 2048
  Start();
  EXPECT_EQ(messages.shown, std::vector<std::string>{notEnoughPhysicalMemory});
  messages.shown.clear();
  memory.status = {50, 4100};  // limit 2050
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(files.writtenSamples.size(), 2046u);
}

// With the memory check off, even a limit of 0 lets the run allocate its buffer once and finish.
TEST_F(RunFixture, WithMemoryCheckOffARunAboveTheLimitStillAllocates) {
  memory.status = {100, 1ull << 30};
  Check(MenuItem::MemoryCheck, false);
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(memory.allocations, 1);
  EXPECT_EQ(files.writtenSamples.size(), 2050u);
}

// The limit is total * (100 - load) / 100, rounded down. For example, 64 GiB at 10 percent load is
// 68719476736 / 10 = 6871947673.6, so the limit is 6871947673.
TEST(FreeMemoryLimit, IsComputedInSixtyFourBits) {
  EXPECT_EQ(FreeMemoryLimit({0, 8ull << 30}), 8ull << 30);
  EXPECT_EQ(FreeMemoryLimit({50, 6ull << 30}), 3ull << 30);
  EXPECT_EQ(FreeMemoryLimit({90, 64ull << 30}), 6871947673ull);
  EXPECT_EQ(FreeMemoryLimit({100, 8ull << 30}), 0u);
}

// Figures a system should never report still give a limit, exactly (100 - load) percent rounded down, never more
// than the total (the double product of the largest total rounded to 2^64, whose conversion is undefined).
TEST(FreeMemoryLimit, ExtremeFiguresStayWithinTheTotal) {
  // The largest 64-bit total tests the top of the range, where the multiplication has no room
  // above it.
  constexpr std::uint64_t largest = ~std::uint64_t{0};
  const struct {
    const char* name;
    MemoryStatus status;
    std::uint64_t limit;
  } cases[] = {
      {"largest total, nothing in use", {0, largest}, largest},
      {"largest total, 1 percent in use", {1, largest}, 18262276632972456098ull},
      {"largest total, 99 percent in use", {99, largest}, 184467440737095516ull},
      {"load above 100, nothing free", {250, 8ull << 30}, 0},
      {"largest load, nothing free", {0xFFFFFFFF, largest}, 0},
      // A wrapped load is read from the bytes free, rounded to the cautious side: 1/3 free is 33 percent.
      {"load above 100, a third free", {250, 3000, 1000}, 990},
      {"load above 100, all free", {101, 8ull << 30, 8ull << 30}, 8ull << 30},
      {"load above 100, no total", {250, 0, 1000}, 0},
      // A 32-bit Wine's answer on a 23 GiB host: the total cut to 32 bits, the free bytes not, the load wrapped.
      {"free beyond a wrapped total", {4253843095u, 3801178112ull, 24479838208ull}, 3801178112ull},
      {"a total below 100 bytes", {50, 99}, 49},
  };
  // Each case's name is streamed into the failure message, so a failing row can be told apart from
  // the others. For example, a total of 99 at 50 percent load gives 49.5, which is rounded down to
  // 49.
  for (const auto& c : cases) {
    EXPECT_EQ(FreeMemoryLimit(c.status), c.limit) << c.name;
  }
}

// A limit of about 7.2 GiB, well above 2^31 bytes, must still count as enough for a run of 2052
// bytes.
TEST_F(RunFixture, AHostWithMoreThanTwoGibibytesFreeIsNotRefused) {
  memory.status = {10, 8ull << 30};
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(files.writtenSamples.size(), 2050u);
}

// The table above gives this status a limit equal to the total, 3801178112, so a normal run passes
// the memory rule.
TEST_F(RunFixture, AWrappedLoadWithMemoryFreeIsNotRefused) {
  memory.status = {4253843095u, 3801178112ull, 24479838208ull};
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(files.writtenSamples.size(), 2050u);
}

// The probe still runs, and its whole traffic is the five entries asserted below. After it, test
// mode reads no port, and it never sets the clock, even with time correction on.
TEST_F(RunFixture, TestModeSixteenBitsWithoutAConverterWritesTheTestSineAndTouchesNoPortAfterTheProbe) {
  Check(MenuItem::Test, true);
  Check(MenuItem::TimeCorrection, true);
  RecordingPortAccess recorder;  // nothing answers: every line reads 0xFF
  Start(recorder);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(recorder.traffic, (std::vector<std::string>{"out 77a 20", "out 37a 02", "delay", "in 379", "delay"}));
  ASSERT_EQ(files.writtenSamples.size(), 2050u);  // samples 1 .. 1025
  // The file starts at sample 1 of the sine, not sample 0, because the run always writes from the
  // second sample. The first posted word, read next, is 0.
  EXPECT_EQ(WordAt(files.writtenSamples, 0), 1608);
  for (std::size_t i = 0; i < 1025; ++i) ASSERT_EQ(WordAt(files.writtenSamples, i), TestSample16(i + 1)) << i;
  EXPECT_EQ(WordAt(analysis.postedBuffer, 0), 0);
  EXPECT_TRUE(clock.setRequests.empty());
}

// In 8-bit test mode, the posted buffer holds 1026 bytes and the file takes bytes 1 to 1025. The
// rate is the 8-bit converter's 830000 Hz at one byte per sample, so byteRate equals the rate and
// blockAlign is 1.
TEST_F(RunFixture, TestModeEightBitsStartsAtTheZeroAndPeaksJustBelow254) {
  Check(MenuItem::Test, true);
  bar.ClickMenuItem(MenuItem::Bit8);
  Start();
  ASSERT_EQ(analysis.postedBuffer.size(), 1026u);
  EXPECT_EQ(analysis.postedBuffer[0], 128);
  EXPECT_EQ(analysis.postedBuffer[32], 253);
  EXPECT_EQ(files.writtenSamples,
            std::vector<std::uint8_t>(analysis.postedBuffer.begin() + 1, analysis.postedBuffer.end()));
  EXPECT_EQ(files.writtenHeader.dataSize, 1025u);
  EXPECT_EQ(files.writtenHeader.byteRate, 830000u);
  EXPECT_EQ(files.writtenHeader.blockAlign, 1);
}

// The first 1000 samples of each form are checked against fixed ranges: 2 to 253 for 8 bits, and
// plus or minus 32765 for 16 bits.
TEST(TestSignal, StaysWithinItsRanges) {
  for (std::int64_t i = 0; i < 1000; ++i) {
    ASSERT_GE(TestSample8(i), 2);
    ASSERT_LE(TestSample8(i), 253);
    ASSERT_GE(TestSample16(i), -32765);
    ASSERT_LE(TestSample16(i), 32765);
  }
}

// A present converter is ignored in test mode: it makes no conversions and interrupts are never
// disabled.
TEST_F(RunFixture, TestModeSynthesisesEvenWithAConverterPresent) {
  Check(MenuItem::Test, true);
  Start();
  EXPECT_EQ(device.ConversionsSinceReset(), 0u);
  EXPECT_EQ(ports.disableCount, 0);
  EXPECT_EQ(WordAt(files.writtenSamples, 0), 1608);
}

// N = 300 gives 302 samples at 5 conversions each, which is 1510 conversions and 604 posted bytes.
// The file drops the first posted word, which is why the comparison starts at byte 2. Interrupts
// are disabled once for the conversions and are on again afterwards.
TEST_F(RunFixture, SixteenBitSamplesAreTheMeanOfTheAveragedConversionsTimesSixtyFour) {
  bar.SetFieldText(NumericField::SampleSize, "300");
  bar.SetFieldText(NumericField::Averaging, "5");
  Start();
  EXPECT_EQ(device.ConversionsSinceReset(), 302u * 5u);
  ASSERT_EQ(analysis.postedBuffer.size(), 604u);
  for (std::uint32_t i = 0; i < 302; ++i) ASSERT_EQ(WordAt(analysis.postedBuffer, i), ExpectedSimulatedWord(i, 5)) << i;
  EXPECT_EQ(files.writtenSamples,
            std::vector<std::uint8_t>(analysis.postedBuffer.begin() + 2, analysis.postedBuffer.end()));
  EXPECT_EQ(ports.disableCount, 1);
  EXPECT_TRUE(ports.interruptsEnabled);
}

// Every conversion reads the same code, so the mean is that code exactly. The low end gives -512 *
// 64 = -32768 and the high end gives 511 * 64 = 32704; the two ends are not symmetric.
TEST_F(RunFixture, TruncationTowardZeroAndFullScaleOfTheSixteenBitPath) {
  RecordingPortAccess recorder;
  // The probe reads 0x379 twice and sees 0x00 and then 0x80. After the script runs out, each read
  // returns the steady value.
  recorder.script[0x379] = {0x00, 0x80};  // the probe
  recorder.steady[0x378] = 0x00;          // every conversion -512
  recorder.steady[0x379] = 0x00;
  bar.SetFieldText(NumericField::Averaging, "32");
  Start(recorder);
  EXPECT_EQ(WordAt(analysis.postedBuffer, 0), -32768);
  // The script is consumed by the first run, so it is given again before the second run's probe.
  recorder.script[0x379] = {0x00, 0x80};
  recorder.steady[0x378] = 0xFF;  // +511
  recorder.steady[0x379] = 0x30;
  Start(recorder);
  EXPECT_EQ(WordAt(analysis.postedBuffer, 1025), 32704);
}

// A centred code of 0 averages to 0 for every one of the 1026 words. Entries 0 to 8 of the traffic
// are the probe and setup, so the conversions are bracketed by cli at index 9 and a final sti.
TEST_F(RunFixture, AConverterReadingMidScaleGivesZeroSamples) {
  RecordingPortAccess recorder;
  recorder.script[0x379] = {0x00, 0x80};
  recorder.steady[0x378] = 0x80;
  recorder.steady[0x379] = 0x0F;  // bits other than 5 and 4 never count
  Start(recorder);
  ASSERT_EQ(analysis.postedBuffer.size(), 2052u);
  for (std::size_t i = 0; i < 1026; ++i) ASSERT_EQ(WordAt(analysis.postedBuffer, i), 0) << i;
  EXPECT_EQ(recorder.traffic[9], "cli");
  EXPECT_EQ(recorder.traffic.back(), "sti");
  EXPECT_TRUE(recorder.interruptsEnabled);
}

// The 8-bit converter is read as a single burst of N + 2 = 1026 bytes. Time correction on still
// sets no clock for 8 bits.
TEST_F(RunFixture, EightBitRunIsOneBurstWithInterruptsOff) {
  bar.ClickMenuItem(MenuItem::Bit8);
  Check(MenuItem::TimeCorrection, true);
  Start();
  EXPECT_EQ(device.BurstReadsSinceReset(), 1026u);
  for (std::uint32_t j = 0; j < 1026; ++j) ASSERT_EQ(analysis.postedBuffer[j], sim::Sample8(j)) << j;
  EXPECT_EQ(ports.disableCount, 1);
  EXPECT_TRUE(ports.interruptsEnabled);
  EXPECT_TRUE(clock.setRequests.empty());
}

TEST_F(RunFixture, EightBitBurstTraffic) {
  bar.ClickMenuItem(MenuItem::Bit8);
  RecordingPortAccess recorder;
  recorder.script[0x379] = {0x00, 0x80};
  Start(recorder);
  // The first nine entries are the probe and setup, the same count as in the 16-bit traffic.
  const std::vector<std::string> afterProbe(recorder.traffic.begin() + 9, recorder.traffic.end());
  EXPECT_EQ(afterProbe, (std::vector<std::string>{"cli", "out 37a 00", "insb 37c 1026", "sti"}));
}

// The resolution as the menu leaves it, whatever was chosen before, is the width of the run and of its header.
struct ResolutionCase {
  // Used both as the printed parameter and as the name of the instantiated test.
  const char* name;
  std::vector<MenuItem> clicks;
  std::uint16_t bits;
  std::uint32_t sampleRate;  // Hz: 139000 / 4, or the 8-bit converter's
  std::uint32_t byteRate;
  std::uint16_t blockAlign;
  std::uint32_t dataSize;  // N + 1 samples
};

// gtest calls this to print a parameter, so failures show the case's name instead of its bytes.
void PrintTo(const ResolutionCase& c, std::ostream* out) { *out << c.name; }

class RunResolution : public RunFixture, public ::testing::WithParamInterface<ResolutionCase> {};

// The clicks are applied in order, so the last resolution clicked is the one that counts. No sound
// input is opened, and the burst read happens only for 8 bits.
TEST_P(RunResolution, TheMenusResolutionIsTheHeadersWidth) {
  const ResolutionCase& c = GetParam();
  for (MenuItem item : c.clicks) bar.ClickMenuItem(item);
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(sound.opens.empty());
  EXPECT_EQ(files.writtenHeader.bitsPerSample, c.bits);
  EXPECT_EQ(files.writtenHeader.sampleRate, c.sampleRate);
  EXPECT_EQ(files.writtenHeader.byteRate, c.byteRate);
  EXPECT_EQ(files.writtenHeader.blockAlign, c.blockAlign);
  EXPECT_EQ(files.writtenHeader.dataSize, c.dataSize);
  EXPECT_EQ(files.writtenHeader.riffSize, c.dataSize + 36);
  EXPECT_EQ(files.writtenSamples.size(), c.dataSize);
  EXPECT_EQ(WaveHeaderBytes(values.waveHeader), WaveHeaderBytes(files.writtenHeader));
  EXPECT_EQ(analysis.posted.bitsPerSample, c.bits);
  EXPECT_EQ(analysis.posted.sampleRate, c.sampleRate);
  EXPECT_EQ(device.BurstReadsSinceReset(), c.bits == 8 ? 1026u : 0u);
}

// The name generator turns each case's name into its test name, so each name in the table must be
// a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, RunResolution,
    ::testing::Values(
        ResolutionCase{"SixteenBit", {MenuItem::Bit16}, 16, 34750, 69500, 2, 2050},
        ResolutionCase{"EightBit", {MenuItem::Bit8}, 8, 830000, 830000, 1, 1025},
        ResolutionCase{"EightBitAfterTheCard", {MenuItem::SoundCard, MenuItem::Bit8}, 8, 830000, 830000, 1, 1025},
        ResolutionCase{"SixteenBitAfterEightBit", {MenuItem::Bit8, MenuItem::Bit16}, 16, 34750, 69500, 2, 2050},
        ResolutionCase{"SixteenBitAfterTheCard", {MenuItem::SoundCard, MenuItem::Bit16}, 16, 34750, 69500, 2, 2050}),
    [](const auto& info) { return std::string(info.param.name); });

// A frequency above 1 MHz (from a record, before the resolution's action sets it again) goes into the header as
// its thousandth, for either converter.
TEST_F(RunFixture, AFrequencyAboveOneMegahertzGoesIntoTheHeaderAsItsThousandth) {
  // Only a frequency strictly above 1000000 is divided by 1000, with truncation: 1000001 becomes
  // 1000, while 1000000 stays as it is. For 16 bits, the byte rate is double the sample rate; for
  // 8 bits, it equals it.
  const struct {
    MenuItem resolution;
    const char* frequency;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
  } cases[] = {
      {MenuItem::Bit16, "2000000", 2000, 4000}, {MenuItem::Bit16, "1000000", 1000000, 2000000},
      {MenuItem::Bit16, "1000001", 1000, 2000}, {MenuItem::Bit16, "10000000", 10000, 20000},
      {MenuItem::Bit8, "2000000", 2000, 2000},  {MenuItem::Bit8, "999999", 999999, 999999},
  };
  for (const auto& c : cases) {
    // The trace labels every failure in the loop with the frequency of its case.
    SCOPED_TRACE(c.frequency);
    bar.ClickMenuItem(c.resolution);
    bar.SetFieldText(NumericField::Frequency, c.frequency);
    Start();
    EXPECT_EQ(files.writtenHeader.sampleRate, c.sampleRate);
    EXPECT_EQ(files.writtenHeader.byteRate, c.byteRate);
    EXPECT_EQ(analysis.posted.sampleRate, c.sampleRate);
    EXPECT_EQ(values.waveHeader.sampleRate, c.sampleRate);
  }
  EXPECT_TRUE(messages.shown.empty());
}

struct ClockCase {
  bool test;
  std::uint16_t bits;
  bool timeCorrection;
  bool expectSet;
};

class RunClockCorrection : public RunFixture, public ::testing::WithParamInterface<ClockCase> {};

// Of the five combinations, only a real (not test) 16-bit run with time correction on makes
// exactly one clock request. Whichever way the case goes, interrupts end up on again and no
// message is shown.
TEST_P(RunClockCorrection, OnlyARealSixteenBitRunWithTimeCorrectionSetsTheClock) {
  Check(MenuItem::Test, GetParam().test);
  if (GetParam().bits == 8) bar.ClickMenuItem(MenuItem::Bit8);
  Check(MenuItem::TimeCorrection, GetParam().timeCorrection);
  Start();
  ASSERT_EQ(clock.setRequests.size(), GetParam().expectSet ? 1u : 0u);
  if (GetParam().expectSet) {
    EXPECT_EQ(clock.setRequests[0], (LocalTime{2001, 9, 0, 15, 10, 30, 45, 500}));
  }
  EXPECT_TRUE(ports.interruptsEnabled);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RunClockCorrection,
                         ::testing::Values(ClockCase{false, 16, true, true}, ClockCase{false, 16, false, false},
                                           ClockCase{false, 8, true, false}, ClockCase{true, 16, true, false},
                                           ClockCase{true, 8, true, false}));

// A clock that cannot be read is reported in a message but does not end the run: the front step is
// still logged and the full 2050 bytes are still written.
TEST_F(RunFixture, AClockThatCannotBeReadIsReportedAndTheRunGoesOn) {
  Check(MenuItem::TimeCorrection, true);
  device.SetClockUpdateStuck(true);
  Start();
  EXPECT_EQ(messages.shown, std::vector<std::string>{clockReadError});
  EXPECT_TRUE(clock.setRequests.empty());
  EXPECT_TRUE(ports.interruptsEnabled);
  EXPECT_EQ(log.back(), "front");
  EXPECT_EQ(files.writtenSamples.size(), 2050u);
}

// Throws from the middle of the conversions, as a faulting port driver would.
class FailingPortAccess : public sim::SimulatedPortAccess {
 public:
  using SimulatedPortAccess::SimulatedPortAccess;
  // The counter is decremented before it is checked, so reads 1 to 1000 pass and read 1001 throws.
  // This is past the probe but well inside the 1026 * 4 conversions.
  int readsLeft = 1000;
  std::uint8_t InByte(std::uint16_t port) override {
    if (--readsLeft < 0) throw std::runtime_error("port fault");
    return SimulatedPortAccess::InByte(port);
  }
};

// After the throw, interrupts must have been disabled once and turned on again, the run must not
// be running, and the bar must be back to idle.
TEST_F(RunFixture, AnExceptionDuringTheConversionsLeavesInterruptsOnAndTheBarIdle) {
  FailingPortAccess failing(device);
  AcquisitionRun run(RunValuesOf(values), bar, Seams(failing));
  EXPECT_THROW(run.StartRun(), std::runtime_error);
  EXPECT_TRUE(failing.interruptsEnabled);
  EXPECT_EQ(failing.disableCount, 1);
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(log.back(), "idle");
}

TEST_F(RunFixture, SettingsChangedWhileTheRunWaitsApplyToTheNextRunOnly) {
  // These changes happen during the logged delay step, after the run has taken its settings.
  delayer.duringDelay = [this] {
    bar.SetFieldText(NumericField::SampleSize, "16777216");
    bar.SetFieldText(NumericField::Averaging, "1");
    bar.ClickMenuItem(MenuItem::Bit8);
    bar.ClickMenuItem(MenuItem::Port278);
    bar.ClickMenuItem(MenuItem::Test);
  };
  Start();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(files.writtenHeader.bitsPerSample, 16);
  EXPECT_EQ(files.writtenHeader.dataSize, 2050u);
  ASSERT_EQ(files.writtenSamples.size(), 2050u);
  // The samples still come from averaging 4, starting at sample i + 1, which is the same word the
  // unchanged settings would give.
  for (std::uint32_t i = 0; i < 1025; ++i) ASSERT_EQ(WordAt(files.writtenSamples, i), ExpectedSimulatedWord(i + 1, 4));
  EXPECT_EQ(analysis.posted.sampleSize, 1024);
  EXPECT_EQ(analysis.posted.bitsPerSample, 16);
}

TEST_F(RunFixture, AStartDuringARunIsRefusedWithABeep) {
  AcquisitionRun run(RunValuesOf(values), bar, Seams(ports));
  // The nested start happens while the outer run is still in progress; it only adds a beep and
  // acquires nothing.
  delayer.duringDelay = [&] {
    EXPECT_TRUE(run.Running());
    run.StartRun();
  };
  run.StartRun();
  EXPECT_EQ(std::count(log.begin(), log.end(), "beep"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "wave 2050"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "prerun Spectral"), 1);
  EXPECT_FALSE(run.Running());
  // The callback is cleared so that the next run does not try to start itself again inside its own
  // delay.
  delayer.duringDelay = nullptr;
  run.StartRun();
  EXPECT_EQ(std::count(log.begin(), log.end(), "wave 2050"), 2);
}

TEST_F(RunFixture, AStartWhileADriverSequenceWaitsIsRefusedBeforeAnythingIsAcquired) {
  // A pending driver sequence is checked before the probe or any allocation, so the beep is the
  // only thing logged.
  analysis.sequenceInProgress = true;
  RecordingPortAccess recorder;
  Start(recorder);
  EXPECT_EQ(log, EventLog{"beep"});
  EXPECT_TRUE(recorder.traffic.empty());
  EXPECT_EQ(memory.allocations, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RunFixture, ARunWithNoModeCheckedHandsOverNoMode) {
  bar.SetModeChecked(AnalysisMode::Spectral, false);
  Start();
  EXPECT_EQ(log.front(), "prerun None");
  EXPECT_EQ(log[4], "postrun None");
}

// When the file write fails, the postrun hand-off is skipped, but the followup, idle, endrun and
// front steps still run in their usual order.
TEST_F(RunFixture, ASampleFileThatCouldNotBeWrittenEndsTheRunWithoutAHandOff) {
  files.failWrite = true;
  bar.SetModeChecked(AnalysisMode::SpectralFunctional, true);
  Start();
  EXPECT_EQ(log, (EventLog{"prerun SpectralFunctional", "busy", "delay 1", "wave 2050", "followup SpectralFunctional",
                           "idle", "endrun", "front"}));
}

}  // namespace
}  // namespace sondral
