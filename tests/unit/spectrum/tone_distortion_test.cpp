#include "spectrum/tone_distortion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "viewer/range_figures.h"

#include "tests/fakes/generated_wave_source.h"

namespace sondral {
namespace {

struct ToneReference {
  const char* name;
  double rateHz;
  std::span<const std::int16_t> samples;
  RangeFigures figures;
  const char* figuresText;
  bool hasTone;
  double thdDb = 0;
  std::optional<double> snrDb;
  const char* distortionText = "";
};

// A tone with known harmonics, noise and an offset; a square wave; noise alone; a sine of a few codes. Their
// figures computed with numpy by the headers' definitions, by tests/reference/make_tone_fixture.py.
#include "tests/reference/tone_reference.inc"

void PrintTo(const ToneReference& c, std::ostream* out) { *out << c.name; }

class AgainstNumpy : public ::testing::TestWithParam<ToneReference> {};

TEST_P(AgainstNumpy, DistortionAgrees) {
  const ToneReference& reference = GetParam();
  const Spectrum spectrum = WelchSpectrum(reference.samples, 32767.0, reference.rateHz, 1);
  const std::optional<ToneDistortion> distortion = MeasureToneDistortion(spectrum);
  ASSERT_EQ(distortion.has_value(), reference.hasTone);
  if (!distortion) return;
  EXPECT_NEAR(distortion->thdDb, reference.thdDb, 0.005);
  ASSERT_EQ(distortion->snrDb.has_value(), reference.snrDb.has_value());
  if (distortion->snrDb) {
    EXPECT_NEAR(*distortion->snrDb, *reference.snrDb, 0.005);
  }
  EXPECT_EQ(ToneDistortionText(*distortion), reference.distortionText);
}

TEST_P(AgainstNumpy, RangeFiguresAgree) {
  const ToneReference& reference = GetParam();
  const auto samples = reference.samples;
  const testing::GeneratedWaveSource source({static_cast<std::uint32_t>(reference.rateHz), 16, false}, samples.size(),
                                            [&](std::size_t i) { return samples[i]; });
  const std::optional<RangeFigures> figures = MeasureRange(source, 0, samples.size());
  ASSERT_TRUE(figures);
  const RangeFigures& expected = reference.figures;
  const auto near = [](double actual, double wanted) { EXPECT_NEAR(actual, wanted, 1e-9 * std::fabs(wanted)); };
  near(figures->meanPercent, expected.meanPercent);
  near(figures->rmsPercent, expected.rmsPercent);
  near(figures->vppPercent, expected.vppPercent);
  near(figures->minPercent, expected.minPercent);
  near(figures->maxPercent, expected.maxPercent);
  EXPECT_EQ(RangeFiguresText(*figures), reference.figuresText);
}

INSTANTIATE_TEST_SUITE_P(Samples, AgainstNumpy, ::testing::ValuesIn(toneReferences),
                         [](const auto& info) { return std::string(info.param.name); });

// Hand-made spectra: every bin at -100 dB but those a case sets.
constexpr double floorDb = -100;
constexpr double floorPower = 1e-10;

struct DefinitionCase {
  const char* name;
  std::size_t bins;
  std::vector<std::pair<std::size_t, double>> levels;  // bin, dB
  bool measured;
  double thdDb = 0;
  std::optional<double> snrDb;
};

void PrintTo(const DefinitionCase& c, std::ostream* out) { *out << c.name; }

Spectrum MadeSpectrum(const DefinitionCase& c) {
  Spectrum spectrum;
  spectrum.binHz = 10;
  spectrum.levelDb.assign(c.bins, floorDb);
  for (const auto& [bin, level] : c.levels) spectrum.levelDb[bin] = level;
  return spectrum;
}

double Db(double ratio) { return 10 * std::log10(ratio); }
double Power(double db) { return std::pow(10.0, db / 10); }

class ToneDefinition : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(ToneDefinition, MeasuresAsDefined) {
  const DefinitionCase& c = GetParam();
  const std::optional<ToneDistortion> distortion = MeasureToneDistortion(MadeSpectrum(c));
  ASSERT_EQ(distortion.has_value(), c.measured);
  if (!distortion) return;
  EXPECT_NEAR(distortion->thdDb, c.thdDb, 1e-9);
  ASSERT_EQ(distortion->snrDb.has_value(), c.snrDb.has_value());
  if (c.snrDb) {
    EXPECT_NEAR(*distortion->snrDb, *c.snrDb, 1e-9);
  }
}

// Sorted, these 16 levels put -21 and -19 in the middle: the median is -20, and a tone at 0 dB just stands clear.
// Its harmonics' windows (7..13, 12..15) each hold a -19 dB bin, and leave no bin for noise.
std::vector<std::pair<std::size_t, double>> EvenMedianAround(double toneDb) {
  std::vector<std::pair<std::size_t, double>> levels;
  for (std::size_t bin = 0; bin < 16; ++bin) {
    levels.emplace_back(bin, bin == 5 ? toneDb : bin > 5 && bin < 13 ? -19 : -21);
  }
  return levels;
}

// A 0 dB tone at bin 50 with its neighbours at -6 dB (no refinement), in 512 bins: harmonics at 100, ..., 300. The
// SNR sets aside the tone's bins 10..90 and the harmonics' 60..340, leaving bins 4..9 and 341..511 for noise.
const std::vector<std::pair<std::size_t, double>> toneAtFifty = {{49, -6}, {50, 0}, {51, -6}, {100, -40}, {150, -50}};
const double toneAtFiftySignal = 1 + 2 * Power(-6) + 78 * floorPower;
// Noise bins at the floor read as the floor in each of the 508 bins above DC's, however few of them are left.
const double floorNoise = 508 * floorPower;

// A tone and its second harmonic alone in the spectrum; the third lies beyond it.
std::vector<std::pair<std::size_t, double>> ToneAndSecond(std::size_t toneBin) {
  return {{toneBin, 0}, {2 * toneBin, -30}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToneDefinition,
    ::testing::Values(
        DefinitionCase{"FiveHarmonics", 512, toneAtFifty, true, Db(Power(-40) + Power(-50) + 3 * floorPower),
                       Db(toneAtFiftySignal / floorNoise)},
        DefinitionCase{"FewerThanSixteenBins", 15, {{5, 0}}, false, 0, std::nullopt},
        DefinitionCase{"JustClearOfAnEvenMedian", 16, EvenMedianAround(0), true, Db(2 * Power(-19)), std::nullopt},
        DefinitionCase{"JustShortOfAnEvenMedian", 16, EvenMedianAround(-0.001), false, 0, std::nullopt},
        // Bins 0..3 are passed over however strong, and are no noise; then the lower of two equal peaks is the
        // tone, the upper its third harmonic.
        DefinitionCase{"DcPassedOverLowerOfEqualPeaks",
                       512,
                       {{0, 10}, {3, 5}, {50, 0}, {150, 0}},
                       true,
                       Db(Power(0) + 4 * floorPower),
                       Db((1 + 80 * floorPower) / floorNoise)},
        // The refined tone at 50.357 puts the second harmonic's window at 98..104: unrefined it would miss bin 104.
        DefinitionCase{"HarmonicsAroundTheRefinedFrequency",
                       512,
                       {{49, -6}, {50, 0}, {51, -1}, {104, -40}},
                       true,
                       Db(Power(-40) + 4 * floorPower),
                       Db((1 + Power(-6) + Power(-1) + 78 * floorPower) / floorNoise)},
        // In 248 bins the fifth harmonic's window (247..253) keeps only bin 247, the sixth's (297..303) none; the
        // fifth's SNR bins are clipped to 210..247, and bins 4..9 are left for noise.
        DefinitionCase{"HarmonicClippedAtTheTop",
                       248,
                       {{49, -6}, {50, 0}, {51, -6}, {247, -30}},
                       true,
                       Db(Power(-30) + 3 * floorPower),
                       Db(toneAtFiftySignal / (244 * floorPower))},
        // Bin 10, 40 bins below the tone, is its leakage and counts as signal.
        DefinitionCase{"LeakageWithinFortyBinsIsSignal",
                       512,
                       {{10, -20}, {49, -6}, {50, 0}, {51, -6}},
                       true,
                       Db(5 * floorPower),
                       Db((toneAtFiftySignal + Power(-20) - floorPower) / floorNoise)},
        // A low tone at 20: its bins 0..60 reach DC's and its harmonics' (37..43, 57..63), which are no signal; the
        // 46 bins left of them hold the tone and the floor.
        DefinitionCase{"ALowTonesSignalLeavesOutDcAndItsHarmonics",
                       512,
                       {{2, 10}, {20, 0}, {40, -30}},
                       true,
                       Db(Power(-30) + 4 * floorPower),
                       Db((1 + 45 * floorPower) / floorNoise)},
        // Bin 9, just beyond the tone's bins, is noise: the 177 bins left hold it and 176 at the floor.
        DefinitionCase{"NoiseIsTheMeanOfTheBinsLeft",
                       512,
                       {{9, -90}, {49, -6}, {50, 0}, {51, -6}},
                       true,
                       Db(5 * floorPower),
                       Db(toneAtFiftySignal / ((Power(-90) + 176 * floorPower) / 177 * 508))},
        DefinitionCase{"NoHarmonicInside", 64, {{60, 0}}, false, 0, std::nullopt},
        // Tone at 5 in 16 bins: its own SNR bins (0..15) take every bin, so nothing is left for noise.
        DefinitionCase{"NoNoiseBinsNoSnr", 16, {{5, 0}, {10, -30}}, true, Db(Power(-30) + floorPower), std::nullopt},
        // The tone's bins 4..84 and its harmonic's 48..128 take every bin above DC's.
        DefinitionCase{"EveryBinSetAsideNoSnr", 129, ToneAndSecond(44), true, Db(Power(-30)), std::nullopt},
        // The tone's bins 5..85 and its harmonic's 50..130 leave bin 4 alone for noise.
        DefinitionCase{"OneBinLeftForNoise", 131, ToneAndSecond(45), true, Db(Power(-30)),
                       Db((1 + 80 * floorPower) / (127 * floorPower))},
        DefinitionCase{"NoPowerLeftNoSnr",
                       131,
                       {{4, -std::numeric_limits<double>::infinity()}, {45, 0}, {90, -30}},
                       true,
                       Db(Power(-30)),
                       std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToneDistortionText, GivesTheSnrOnlyWhenThereIsOne) {
  EXPECT_EQ(ToneDistortionText({-40.123, 60.337}), "THD -40.12 dB   SNR 60.34 dB");
  EXPECT_EQ(ToneDistortionText({-7.66, std::nullopt}), "THD -7.66 dB");
  EXPECT_EQ(ToneDistortionText({-0.001, -0.004}), "THD 0.00 dB   SNR 0.00 dB");
}

}  // namespace
}  // namespace sondral
