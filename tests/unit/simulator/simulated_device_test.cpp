// The simulated converter the demo ships and every test runs against: a few values of its signals pinned from
// their documented formulas, and the register rules the real probe and conversion code rely on.
#include "simulator/simulated_device.h"

#include <gtest/gtest.h>

namespace sondral::sim {
namespace {

struct SignalCase {
  const char* name;
  std::uint32_t index;
  int expected;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

// 512 + round(384 sin(2 pi k / 1024)) + (k mod 32) - 16
const SignalCase code16Cases[] = {
    {"start", 0, 496},         {"sawtooth_top", 31, 600},  {"sine_peak", 256, 880},
    {"sine_trough", 768, 112}, {"next_period", 1024, 496}, {"second_period_top", 1055, 600},
};
// 128 + round(100 sin(2 pi j / 256)) + (j mod 8) - 4
const SignalCase sample8Cases[] = {
    {"start", 0, 124},        {"sawtooth_top", 7, 148},  {"sine_peak", 64, 224},
    {"sine_trough", 192, 24}, {"next_period", 256, 124},
};

class Code16Signal : public ::testing::TestWithParam<SignalCase> {};
TEST_P(Code16Signal, FollowsItsFormula) { EXPECT_EQ(Code16(GetParam().index), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Values, Code16Signal, ::testing::ValuesIn(code16Cases),
                         [](const auto& info) { return std::string(info.param.name); });

class Sample8Signal : public ::testing::TestWithParam<SignalCase> {};
TEST_P(Sample8Signal, FollowsItsFormula) { EXPECT_EQ(Sample8(GetParam().index), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Values, Sample8Signal, ::testing::ValuesIn(sample8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::uint16_t data = simulatedBasePort;
constexpr std::uint16_t status = simulatedBasePort + 1;
constexpr std::uint16_t control = simulatedBasePort + 2;

TEST(SimulatedDevice, BusyIsTheAutoFeedLineInvertedAndTheNoiseLinesReadOne) {
  SimulatedDevice device;
  device.Out(control, 0x02);
  EXPECT_EQ(device.In(status) & 0x80, 0x00);
  EXPECT_EQ(device.In(status) & statusNoise, statusNoise);
  device.Out(control, 0x00);
  EXPECT_EQ(device.In(status) & 0x80, 0x80);
  EXPECT_EQ(device.In(status) & statusNoise, statusNoise);
}

TEST(SimulatedDevice, AConversionIsLatchedWhenAutoFeedFallsWithTheDirectionBitSet) {
  SimulatedDevice device;
  device.Out(control, 0x22);
  device.Out(control, 0x20);  // the k = 0 conversion: 496 = 0b01'1111'0000
  EXPECT_EQ(device.ConversionsSinceReset(), 1u);
  EXPECT_EQ(device.In(data), 496 >> 2);
  EXPECT_EQ((device.In(status) >> 4) & 3, 496 & 3);
  device.Out(control, 0x02);
  device.Out(control, 0x00);  // falls without the direction bit: no conversion
  EXPECT_EQ(device.ConversionsSinceReset(), 1u);
}

TEST(SimulatedDevice, AnyOtherPortFloatsHigh) {
  SimulatedDevice device;
  EXPECT_EQ(device.In(0x278), 0xFF);
  EXPECT_EQ(device.In(0x3BC + 1), 0xFF);
}

}  // namespace
}  // namespace sondral::sim
