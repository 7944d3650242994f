/*
 * Checks that CorrectClock reads the clock chip's BCD registers through ports 0x70 and 0x71 with
 * interrupts off, builds a local time from them, then sets and broadcasts it. Each tested failure
 * is reported with one message, and interrupts are re-enabled afterwards. A fixture loads the
 * simulated device's registers, while a recording fake pins the exact traffic. FromBcd and
 * DeviceGuardedClock are checked on their own.
 */
#include "acquisition/clock_correction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "acquisition/acquisition_messages.h"
#include "simulator/simulated_device.h"
#include "simulator/simulated_port_access.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/recording_port_access.h"

namespace sondral {
namespace {

using testing::FakeClock;
using testing::RecordingMessageBoxes;

struct ClockChipFixture : ::testing::Test {
  sim::SimulatedDevice device;
  sim::SimulatedPortAccess ports{device};
  FakeClock clock;
  RecordingMessageBoxes messages;

  // Each field is given as the chip stores it, two BCD digits, so 0x45 seconds means 45.
  void SetChip(std::uint8_t century, std::uint8_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
               std::uint8_t minute, std::uint8_t second) {
    device.SetClockRegister(0x32, century);
    device.SetClockRegister(0x09, year);
    device.SetClockRegister(0x08, month);
    device.SetClockRegister(0x07, day);
    device.SetClockRegister(0x04, hour);
    device.SetClockRegister(0x02, minute);
    device.SetClockRegister(0x00, second);
  }
};

TEST_F(ClockChipFixture, SetsTheTimeTheChipHoldsAndTellsEveryWindow) {
  SetChip(0x20, 0x01, 0x09, 0x15, 0x10, 0x30, 0x45);
  EXPECT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::Set);
  ASSERT_EQ(clock.setRequests.size(), 1u);
  // The third field comes out 0 and the last 500; century 0x20 and year 0x01 combine as 20 * 100 +
  // 1 = 2001.
  EXPECT_EQ(clock.setRequests[0], (LocalTime{2001, 9, 0, 15, 10, 30, 45, 500}));
  EXPECT_EQ(clock.broadcasts, 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(ports.interruptsEnabled);
}

TEST_F(ClockChipFixture, CenturyNineteenAndYearNinetyNineGive1999) {
  SetChip(0x19, 0x99, 0x12, 0x31, 0x23, 0x59, 0x59);
  ASSERT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::Set);
  EXPECT_EQ(clock.setRequests.at(0), (LocalTime{1999, 12, 0, 31, 23, 59, 59, 500}));
}

TEST_F(ClockChipFixture, AnUpdateThatNeverEndsIsGivenUpWithinTheBound) {
  device.SetClockUpdateStuck(true);
  EXPECT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::ReadError);
  EXPECT_EQ(messages.shown, std::vector<std::string>{clockReadError});
  EXPECT_TRUE(clock.setRequests.empty());
  EXPECT_EQ(clock.broadcasts, 0);
  EXPECT_TRUE(ports.interruptsEnabled);
}

TEST_F(ClockChipFixture, AnUpdateJustShorterThanTheBoundIsWaitedFor) {
  // One read short of the bound still ends the wait in time: the bound is counted in reads.
  device.SetClockUpdateReads(maxClockUpdateReads - 1);
  EXPECT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::Set);
  EXPECT_EQ(clock.setRequests.size(), 1u);
}

TEST_F(ClockChipFixture, RefusedTimeIsReportedAndNotBroadcast) {
  clock.refuseSet = true;
  EXPECT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::SetError);
  EXPECT_EQ(messages.shown, std::vector<std::string>{setLocalTimeError});
  EXPECT_EQ(clock.broadcasts, 0);
  EXPECT_TRUE(ports.interruptsEnabled);
}

struct BadRegister {
  std::uint8_t index;
  std::uint8_t value;
};

class InvalidClockRegister : public ClockChipFixture, public ::testing::WithParamInterface<BadRegister> {};

TEST_P(InvalidClockRegister, IsAReadErrorAndSetsNothing) {
  device.SetClockRegister(GetParam().index, GetParam().value);
  EXPECT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::ReadError);
  EXPECT_EQ(messages.shown, std::vector<std::string>{clockReadError});
  EXPECT_TRUE(clock.setRequests.empty());
  EXPECT_TRUE(ports.interruptsEnabled);
}

// Each case puts one register out of range or out of BCD: seconds or minutes above 59, hour 24,
// day 0 or 32, month 0 or 13, or a digit above 9 as in 0x5A, 0xA0 or 0x2F.
INSTANTIATE_TEST_SUITE_P(Table, InvalidClockRegister,
                         ::testing::Values(BadRegister{0x00, 0x60}, BadRegister{0x00, 0x5A}, BadRegister{0x02, 0x60},
                                           BadRegister{0x02, 0xF0}, BadRegister{0x04, 0x24}, BadRegister{0x04, 0x8A},
                                           BadRegister{0x07, 0x00}, BadRegister{0x07, 0x32}, BadRegister{0x08, 0x00},
                                           BadRegister{0x08, 0x13}, BadRegister{0x09, 0xA0}, BadRegister{0x32, 0x2F},
                                           BadRegister{0x32, 0xFF}));

TEST(ClockCorrectionTraffic, WaitsThenReadsTheRegistersInOrderWithInterruptsOff) {
  testing::RecordingPortAccess ports;
  // Answers in read order: two reads of register 0x0A, the first with bit 7 set so the wait goes
  // on, the second clear; then second, minute, hour, day, month, year and century.
  ports.script[0x71] = {0x80, 0x00, 0x45, 0x30, 0x10, 0x15, 0x09, 0x01, 0x20};
  FakeClock clock;
  RecordingMessageBoxes messages;
  ASSERT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::Set);
  std::vector<std::string> expected{"cli"};
  // Each register read is its index written to 0x70, a delay, then one read of 0x71, all between a
  // single cli and sti.
  for (const char* index : {"0a", "0a", "00", "02", "04", "07", "08", "09", "32"}) {
    expected.insert(expected.end(), {std::string("out 70 ") + index, "delay", "in 71"});
  }
  expected.emplace_back("sti");
  EXPECT_EQ(ports.traffic, expected);
}

TEST(ClockCorrectionTraffic, ABoundedWaitEndsAfterExactlyTheBoundReads) {
  testing::RecordingPortAccess ports;
  // Bit 7 of 0x0A never clears, so every read of 0x71 is a wait read; the count shows no register
  // is read after giving up.
  ports.steady[0x71] = 0x80;
  FakeClock clock;
  RecordingMessageBoxes messages;
  EXPECT_EQ(CorrectClock(ports, clock, messages), ClockCorrection::ReadError);
  const auto reads = std::count(ports.traffic.begin(), ports.traffic.end(), "in 71");
  EXPECT_EQ(reads, static_cast<long>(maxClockUpdateReads));
  EXPECT_EQ(ports.traffic.back(), "sti");
}

TEST(FromBcd, TakesTwoDecimalDigits) {
  EXPECT_EQ(FromBcd(0x00), 0);
  EXPECT_EQ(FromBcd(0x45), 45);
  EXPECT_EQ(FromBcd(0x99), 99);
  // A digit above 9 in either nibble has no value.
  EXPECT_EQ(FromBcd(0x0A), std::nullopt);
  EXPECT_EQ(FromBcd(0xA0), std::nullopt);
}

TEST(DeviceGuardedClock, RecordsInsteadOfSettingWhenTheDeviceIsSimulated) {
  FakeClock real;
  // true marks the device as simulated: the time is kept in Recorded, and neither it nor the
  // broadcast reaches the real clock.
  DeviceGuardedClock guarded(real, true);
  EXPECT_TRUE(guarded.SetLocalTime(LocalTime{2001, 9, 0, 15, 10, 30, 45, 500}));
  guarded.BroadcastTimeChange();
  EXPECT_TRUE(real.setRequests.empty());
  EXPECT_EQ(real.broadcasts, 0);
  ASSERT_TRUE(guarded.Recorded());
  EXPECT_EQ(guarded.Recorded()->year, 2001);
}

TEST(DeviceGuardedClock, PassesEverythingOnWithRealHardware) {
  FakeClock real;
  real.refuseSet = true;
  // With real hardware the guard returns the real clock's answer, false here, and keeps nothing.
  DeviceGuardedClock guarded(real, false);
  EXPECT_FALSE(guarded.SetLocalTime(LocalTime{2001, 9, 0, 15, 10, 30, 45, 500}));
  guarded.BroadcastTimeChange();
  EXPECT_EQ(real.setRequests.size(), 1u);
  EXPECT_EQ(real.broadcasts, 1);
  EXPECT_FALSE(guarded.Recorded());
}

}  // namespace
}  // namespace sondral
