/*
 * Checks LiveSpectrum::Update, which turns each frame of 16-bit samples into a spectrum. Without
 * averaging, the result equals WelchSpectrum of that frame alone with full scale 32767. With
 * averaging, each bin's power moves an eighth of the way from the running value toward the new
 * frame's power. The average starts again from the frame when the previous call had averaging off
 * or when the frame size changes.
 */
#include "spectrum/live_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sondral {
namespace {

constexpr double liveRateHz = 48000;

// A sine of `amplitude` codes on bin `bin` of `size` samples.
std::vector<std::int16_t> BinSine(std::size_t size, std::size_t bin, double amplitude) {
  // A whole number of cycles fits the window, so the tone falls on one bin with no leakage. Bin 64
  // of 4096 samples at 48000 Hz is 750 Hz.
  std::vector<std::int16_t> samples(size);
  for (std::size_t i = 0; i < size; ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(amplitude * std::sin(2 * 3.14159265358979323846 * static_cast<double>(bin * i) / size)));
  }
  return samples;
}

// Converts dB back to power, the quantity the eighth-step average is checked in.
double PowerOf(double db) { return std::pow(10.0, db / 10); }

TEST(LiveSpectrumFrame, IsQuickLooksSpectrumOfTheNewestSamples) {
  LiveSpectrum live;
  const std::vector<std::int16_t> frame = BinSine(4096, 64, 32767);
  const Spectrum& shown = live.Update(frame, liveRateHz, false);
  const Spectrum expected = WelchSpectrum(frame, 32767, liveRateHz, 1);
  EXPECT_EQ(shown.levelDb, expected.levelDb);
  // 4096 samples give 4096 / 2 + 1 = 2049 bins, from 0 Hz up to half the rate, each 11.71875 Hz
  // wide.
  ASSERT_EQ(shown.levelDb.size(), 2049u);
  EXPECT_NEAR(shown.levelDb[64], 0.0, 0.01);  // a full-scale sine on a bin reads 0 dB there
  EXPECT_DOUBLE_EQ(shown.binHz, liveRateHz / 4096);
}

TEST(LiveSpectrumAverage, MovesAnEighthOfTheWayEachFrame) {
  LiveSpectrum live;
  const std::vector<std::int16_t> loud = BinSine(4096, 64, 16000);
  const std::vector<std::int16_t> soft = BinSine(4096, 64, 4000);
  const double loudPower = PowerOf(WelchSpectrum(loud, 32767, liveRateHz, 1).levelDb[64]);
  const double softPower = PowerOf(WelchSpectrum(soft, 32767, liveRateHz, 1).levelDb[64]);
  EXPECT_NEAR(PowerOf(live.Update(loud, liveRateHz, true).levelDb[64]), loudPower, 1e-9 * loudPower);
  double expected = loudPower;
  for (int frame = 0; frame < 3; ++frame) {
    // After the first soft frame the expected power is loud + (soft - loud) / 8, and each later
    // frame closes another eighth of the gap that remains.
    expected += (softPower - expected) / 8;
    EXPECT_NEAR(PowerOf(live.Update(soft, liveRateHz, true).levelDb[64]), expected, 1e-9 * expected) << frame;
  }
  // Off, the frame alone; on again, the average starts anew from the frame.
  EXPECT_NEAR(PowerOf(live.Update(loud, liveRateHz, false).levelDb[64]), loudPower, 1e-9 * loudPower);
  EXPECT_NEAR(PowerOf(live.Update(soft, liveRateHz, true).levelDb[64]), softPower, 1e-9 * softPower);
}

TEST(LiveSpectrumAverage, StartsAnewWhenTheSizeChanges) {
  LiveSpectrum live;
  (void)live.Update(BinSine(4096, 64, 16000), liveRateHz, true);
  const std::vector<std::int16_t> smaller = BinSine(1024, 16, 4000);
  EXPECT_EQ(live.Update(smaller, liveRateHz, true).levelDb, WelchSpectrum(smaller, 32767, liveRateHz, 1).levelDb);
}

}  // namespace
}  // namespace sondral
