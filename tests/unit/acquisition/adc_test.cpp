/*
 * Drives the converter functions against a fake that logs every port access and answers from
 * scripted or steady values, and against the simulated device. The fake's log pins the exact order
 * of writes, reads and delays. The simulated device checks that probing finds it only at its own
 * base, and that conversions and bursts follow its signal from the start.
 */
#include "acquisition/adc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/simulated_device.h"
#include "simulator/simulated_port_access.h"
#include "tests/fakes/recording_port_access.h"

namespace sondral {
namespace {

using testing::RecordingPortAccess;
using Traffic = std::vector<std::string>;

// PortSetFor derives each register from the base: here status is 0x379, control 0x37A, and the
// first probe write goes to 0x77A, base + 0x402.
constexpr PortSet port378 = PortSetFor(0x378);

TEST(ProbeAdc, AConverterWhoseBusyBitFollowsAutoFeedInvertedAnswers) {
  RecordingPortAccess ports;
  // The first status read comes after control 0x02 and has bit 7 clear; the second comes after
  // control 0x00 and has it set, which is the pattern ProbeAdc accepts.
  ports.script[0x379] = {0x00, 0x80};
  EXPECT_EQ(ProbeAdc(ports, port378), 1);
  EXPECT_EQ(ports.traffic, (Traffic{"out 77a 20", "out 37a 02", "delay", "in 379", "delay", "out 37a 00", "delay",
                                    "in 379", "delay"}));
}

TEST(ProbeAdc, BusyBitStuckAtOneFailsAtTheFirstRead) {
  RecordingPortAccess ports;
  ports.steady[0x379] = 0x80;
  EXPECT_EQ(ProbeAdc(ports, port378), 0);
  EXPECT_EQ(ports.traffic, (Traffic{"out 77a 20", "out 37a 02", "delay", "in 379", "delay"}));
}

TEST(ProbeAdc, BusyBitStuckAtZeroFailsAtTheSecondRead) {
  RecordingPortAccess ports;
  ports.steady[0x379] = 0x7F;  // every other line high: only bit 7 counts
  EXPECT_EQ(ProbeAdc(ports, port378), 0);
  // With bit 7 clear the first check passes, so the full nine-step sequence runs and only the
  // second read rejects it; entry 5 shows control was cleared before that read.
  EXPECT_EQ(ports.traffic.size(), 9u);
  EXPECT_EQ(ports.traffic[5], "out 37a 00");
}

TEST(ProbeAdc, FindsTheSimulatedDeviceOnlyOnItsOwnPort) {
  sim::SimulatedDevice device(0x378);
  sim::SimulatedPortAccess ports(device);
  EXPECT_EQ(ProbeAdc(ports, PortSetFor(0x378)), 1);
  EXPECT_EQ(ProbeAdc(ports, PortSetFor(0x278)), 0);
  EXPECT_EQ(ProbeAdc(ports, PortSetFor(0x3BC)), 0);
}

TEST(ReadConversion, WritesStrobeThenInputReadsDataAndStatusThenReleases) {
  RecordingPortAccess ports;
  ports.steady[0x378] = 0x80;
  ports.steady[0x379] = 0x00;
  EXPECT_EQ(ReadConversion(ports, port378), 0);
  EXPECT_EQ(ports.traffic, (Traffic{"out 37a 02", "out 37a 20", "in 378", "in 379", "out 37a 00"}));
}

struct ConversionCase {
  std::uint8_t data;
  std::uint8_t status;
  int expected;
};

class ReadConversionValues : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ReadConversionValues, AssemblesDataAndStatusBitsFiveAndFour) {
  RecordingPortAccess ports;
  ports.steady[0x278] = GetParam().data;
  ports.steady[0x279] = GetParam().status;
  EXPECT_EQ(ReadConversion(ports, PortSetFor(0x278)), GetParam().expected);
}

// Each value is data * 4 + status bit 5 * 2 + status bit 4 - 512, and the other status bits are
// ignored. For example 0x81 with 0x10 gives 516 + 1 - 512 = 5, and 0x7F with 0x20 gives 508 + 2 -
// 512 = -2.
INSTANTIATE_TEST_SUITE_P(Table, ReadConversionValues,
                         ::testing::Values(ConversionCase{0x00, 0x00, -512}, ConversionCase{0xFF, 0x30, 511},
                                           ConversionCase{0x80, 0x00, 0}, ConversionCase{0x80, 0xCF, 0},
                                           ConversionCase{0x00, 0xFF, -509}, ConversionCase{0x81, 0x10, 5},
                                           ConversionCase{0x7F, 0x20, -2}, ConversionCase{0xFF, 0xCF, 508}));

TEST(ReadConversion, FollowsTheSimulatedSignal) {
  sim::SimulatedDevice device;
  sim::SimulatedPortAccess ports(device);
  ASSERT_EQ(ProbeAdc(ports, port378), 1);
  // Successive conversions from the probed simulated device step through Code16 from k = 0,
  // shifted into the signed range.
  for (std::uint32_t k = 0; k < 2000; ++k) ASSERT_EQ(ReadConversion(ports, port378), sim::Code16(k) - 512) << k;
}

TEST(ReadBurst, ReleasesControlThenOneStringInputFromTheEppDataPort) {
  RecordingPortAccess ports;
  ports.script[0x3C0] = {1, 2, 3, 4, 5};
  std::vector<std::uint8_t> buffer(5);
  ReadBurst(ports, PortSetFor(0x3BC), buffer);
  // Control is cleared once, then the whole buffer comes from base + 4 in one string input of its
  // length.
  EXPECT_EQ(ports.traffic, (Traffic{"out 3be 00", "insb 3c0 5"}));
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

TEST(ReadBurst, ReadsTheSimulatedEightBitSignalFromItsStart) {
  sim::SimulatedDevice device;
  sim::SimulatedPortAccess ports(device);
  ASSERT_EQ(ProbeAdc(ports, port378), 1);
  std::vector<std::uint8_t> buffer(600);
  ReadBurst(ports, port378, buffer);
  for (std::uint32_t j = 0; j < buffer.size(); ++j) ASSERT_EQ(buffer[j], sim::Sample8(j)) << j;
}

TEST(InterruptsOff, EnablesOnceOnEveryWayOut) {
  RecordingPortAccess ports;
  try {
    InterruptsOff off(ports);
    EXPECT_FALSE(ports.interruptsEnabled);
    throw 1;
  } catch (int) {
  }
  EXPECT_TRUE(ports.interruptsEnabled);
  {
    InterruptsOff off(ports);
    off.EnableNow();
  }
  // EnableNow re-enables at once and the guard then stays silent when destroyed, so each guard
  // logs exactly one cli and one sti.
  EXPECT_EQ(ports.traffic, (Traffic{"cli", "sti", "cli", "sti"}));
}

}  // namespace
}  // namespace sondral

#include "platform/no_port_access.h"

namespace sondral {
namespace {

TEST(NoPortAccess, FindsNoConverterAndReadsFloatingLines) {
  NoPortAccess ports;
  EXPECT_EQ(ProbeAdc(ports, PortSetFor(0x378)), 0);
  std::vector<std::uint8_t> burst(3, 0);
  ReadBurst(ports, PortSetFor(0x378), burst);
  EXPECT_EQ(burst, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace sondral
