/*
 * Checks the Welch spectrum against fixtures and against its definition. Levels listed by a scipy
 * script are parsed from an embedded text and compared bin by bin for samples regenerated here,
 * whose FNV hash must first match the fixture's. Other tests build samples with known content
 * (bin-centred sines, silence, huge floats, short runs of noise) and check levels, segment counts,
 * bin width and the peak readout. They also check that the result is identical to the bit whatever
 * the worker count, that progress reports each block, and that a stop request returns an empty
 * spectrum. Segments hold at most maxSegmentLength samples and overlap by half.
 */
#include "spectrum/welch_spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "acquisition/test_signal.h"
#include "platform/threads.h"
#include "simulator/simulated_device.h"
#include "spectrum/peak_readout.h"

#include "tests/fakes/sample_hash.h"

namespace sondral {
namespace {

// scipy.signal.welch's levels of the samples below (two of prime length), made by
// tests/reference/make_welch_fixture.py.
const char* const welchReference =
#include "tests/reference/welch_reference.inc"
    ;

constexpr double fullScale16 = 32767.0;
constexpr double pi = 3.14159265358979323846;

std::vector<std::int16_t> TestSine(std::size_t count) {
  std::vector<std::int16_t> values(count);
  // Starts from index 0 for every count, so a short and a prime-length case begin with the same
  // samples, and the fixture's hash can confirm them.
  for (std::size_t i = 0; i < count; ++i) values[i] = TestSample16(static_cast<std::int64_t>(i));
  return values;
}

// The 16-bit converter's codes as a run without averaging stores them.
std::vector<std::int16_t> Converter(std::size_t count) {
  std::vector<std::int16_t> values(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Centres each code on 512 and scales it by 64 into the 16-bit range: code 512 gives 0 and
    // code 513 gives 64.
    values[k] = static_cast<std::int16_t>((sim::Code16(static_cast<std::uint32_t>(k)) - 512) * 64);
  }
  return values;
}

// xorshift32 from a fixed seed, its upper 16 bits as a signed sample (the fixture's script has the same).
std::vector<std::int16_t> Noise(std::size_t count, std::uint32_t state = 0x12345678) {
  std::vector<std::int16_t> values(count);
  for (std::int16_t& value : values) {
    // The shifts 13, 17 and 5 and the seed must match the fixture script's generator bit for bit,
    // or the hash check fails before any level is compared.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // state >> 16 lies in 0..65535, and subtracting 32768 maps it onto the whole int16 range:
    // 0x1234 gives 4660 - 32768 = -28108.
    value = static_cast<std::int16_t>(static_cast<int>(state >> 16) - 32768);
  }
  return values;
}

// One fixture record: the rate, the sample count, the samples' FNV-1a hash, scipy's peak frequency
// and level, and the listed bins.
struct Reference {
  double rateHz = 0;
  std::size_t count = 0;
  std::uint32_t fnv = 0;
  double peakHz = 0;
  double peakDb = 0;
  std::map<std::size_t, double> levels;  // the bins at or above -80 dB
};

// Reads records of the form "sample NAME rate R count N fnv H peak HZ DB bins M", each followed by
// M pairs of bin and level, until no word is left. The keywords go into throwaway strings and only
// "sample" is checked.
std::map<std::string, Reference> ParseReference() {
  std::map<std::string, Reference> references;
  std::istringstream in(welchReference);
  std::string word;
  while (in >> word) {
    EXPECT_EQ(word, "sample");
    std::string name, rate, count, fnv, peak, bins;
    Reference reference;
    std::size_t binCount = 0;
    in >> name >> rate >> reference.rateHz >> count >> reference.count >> fnv >> std::hex >> reference.fnv >>
        std::dec >> peak >> reference.peakHz >> reference.peakDb >> bins >> binCount;
    // The hash is read in hex and the stream set back to decimal before the peak, because the
    // stream keeps its base.
    for (std::size_t i = 0; i < binCount; ++i) {
      std::size_t bin = 0;
      double level = 0;
      in >> bin >> level;
      reference.levels[bin] = level;
    }
    // Any failed read in the record leaves the stream false and is reported with the name; the
    // outer loop then ends because no further word can be read.
    EXPECT_TRUE(in) << name;
    // A later record with the same name replaces an earlier one.
    references[name] = reference;
  }
  return references;
}

struct ReferenceCase {
  const char* name;
  // Builds a sample of the given count. The count comes from the fixture, so one generator serves
  // both its ordinary and its prime-length case.
  std::vector<std::int16_t> (*make)(std::size_t count);
};

void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name; }

class AgainstScipy : public ::testing::TestWithParam<ReferenceCase> {};

// Every bin within 80 dB of full scale within 0.01 dB of scipy's, every other bin below -80 dB, the peak within
// 0.001 Hz and 0.001 dB.
TEST_P(AgainstScipy, LevelsAndPeakAgree) {
  // Parsed anew for every case. A case missing from the fixture fails here instead of being
  // compared against an empty record.
  const std::map<std::string, Reference> references = ParseReference();
  ASSERT_TRUE(references.contains(GetParam().name));
  const Reference& reference = references.at(GetParam().name);
  const std::vector<std::int16_t> values = GetParam().make(reference.count);
  // A changed generator would be compared against levels of a different sample, so the hash must
  // match before anything else.
  ASSERT_EQ(testing::Fnv1a(values), reference.fnv) << "the sample is not the one the fixture was made from";

  const Spectrum spectrum = WelchSpectrum(values, fullScale16, reference.rateHz, 2);
  // A sample no longer than a segment forms one segment of its own length, giving length / 2 + 1
  // one-sided bins, each rate / length wide: 4096 samples give 2049 bins.
  const std::size_t length = std::min<std::size_t>(reference.count, maxSegmentLength);
  ASSERT_EQ(spectrum.levelDb.size(), length / 2 + 1);
  EXPECT_DOUBLE_EQ(spectrum.binHz, reference.rateHz / static_cast<double>(length));
  double worst = 0;
  for (std::size_t k = 0; k < spectrum.levelDb.size(); ++k) {
    const auto listed = reference.levels.find(k);
    if (listed == reference.levels.end()) {
      // The fixture lists only bins at or above -80 dB, so an unlisted bin must read below that,
      // within a 0.01 dB margin.
      EXPECT_LT(spectrum.levelDb[k], -79.99) << "bin " << k;
    } else {
      EXPECT_NEAR(spectrum.levelDb[k], listed->second, 0.01) << "bin " << k;
      worst = std::max(worst, std::fabs(spectrum.levelDb[k] - listed->second));
    }
  }
  // Without this, a record with no bins would pass whenever every bin merely read below -80 dB.
  EXPECT_FALSE(reference.levels.empty());
  const std::optional<PeakReadout> peak = ReadPeak(spectrum);
  ASSERT_TRUE(peak);
  EXPECT_NEAR(peak->frequencyHz, reference.peakHz, 0.001);
  EXPECT_NEAR(peak->levelDb, reference.peakDb, 0.001);
  // Stored as a test property, so the largest difference appears in gtest's XML output even when
  // every bin passes.
  RecordProperty("worst_difference_db", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Samples, AgainstScipy,
                         ::testing::Values(ReferenceCase{"test_sine", TestSine}, ReferenceCase{"converter", Converter},
                                           ReferenceCase{"noise", [](std::size_t n) { return Noise(n); }},
                                           ReferenceCase{"test_sine_prime", TestSine},
                                           ReferenceCase{"noise_prime", [](std::size_t n) { return Noise(n); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WelchSpectrum, TestSinePeaksWithinOneBinOfItsFrequency) {
  const Spectrum spectrum = WelchSpectrum(TestSine(65536), fullScale16, 23166, 2);
  const std::optional<PeakReadout> peak = ReadPeak(spectrum);
  ASSERT_TRUE(peak);
  // This works out to about 180.98 Hz. The tolerance is one bin, spectrum.binHz, which for 23166
  // Hz over 65536 samples is about 0.353 Hz.
  const double expectedHz = 23166 * 3.14159 * 0.015625 / (2 * pi);
  EXPECT_NEAR(peak->frequencyHz, expectedHz, spectrum.binHz);
  EXPECT_EQ(peak->text, "Peak 180.98 Hz");
  EXPECT_EQ(peak->levelText, "0.00 dB");
}

// A sine of full-scale amplitude on bin k reads 0 dB there and, the Hann window's main lobe, -6.02 dB (a quarter
// of the power) beside it, however many segments are averaged.
struct FullScaleCase {
  const char* name;
  std::size_t count;
  std::size_t bin;
  double fullScale;
  double toleranceDb;  // at the bin: an 8-bit sine's rounding moves its level by up to a few thousandths of a dB
};

void PrintTo(const FullScaleCase& c, std::ostream* out) { *out << c.name; }

class FullScaleSine : public ::testing::TestWithParam<FullScaleCase> {};

TEST_P(FullScaleSine, ReadsZeroDbAtItsBin) {
  const FullScaleCase& c = GetParam();
  const std::size_t length = std::min(c.count, maxSegmentLength);
  std::vector<std::int16_t> values(c.count);
  for (std::size_t i = 0; i < c.count; ++i) {
    // The phase counts cycles per segment length rather than per sample count, so each segment
    // holds exactly bin whole cycles on a bin centre. Segments start half a length apart, which at
    // most flips the sine's sign and leaves its power unchanged.
    const double phase = 2 * pi * static_cast<double>(c.bin) * static_cast<double>(i) / static_cast<double>(length);
    values[i] = static_cast<std::int16_t>(std::lround(c.fullScale * std::sin(phase)));
  }
  // Passing the sine's own amplitude as full scale makes its bin read 0 dB.
  const Spectrum spectrum = WelchSpectrum(values, c.fullScale, 8000, 3);
  ASSERT_GT(spectrum.levelDb.size(), c.bin + 2);
  EXPECT_NEAR(spectrum.levelDb[c.bin], 0.0, c.toleranceDb);
  EXPECT_NEAR(spectrum.levelDb[c.bin - 1], 20 * std::log10(0.5), 0.01);
  EXPECT_NEAR(spectrum.levelDb[c.bin + 1], 20 * std::log10(0.5), 0.01);
  // The periodic Hann window puts a bin-centred sine only into its own bin and the two beside it,
  // so two bins away the level must fall below -50 dB.
  EXPECT_LT(spectrum.levelDb[c.bin + 2], -50);
  // Segments advance by length - length / 2. In segments of 65536, 65536 * 20 samples give
  // (1310720 - 65536) / 32768 + 1 = 39 segments, and 1001 samples give one.
  EXPECT_EQ(spectrum.segmentCount, (c.count - length) / (length - length / 2) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullScaleSine,
                         ::testing::Values(FullScaleCase{"SixteenBitOneSegment", 65536, 1000, 32767, 0.001},
                                           FullScaleCase{"SixteenBitThirtyNineSegments", 65536 * 20, 4321, 32767,
                                                         0.001},
                                           FullScaleCase{"EightBitOddLength", 1001, 100, 127, 0.005}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WelchSpectrum, IsTheSameToTheBitWhateverTheWorkers) {
  // 40 segments: three blocks of segments, so that workers really share them.
  const std::vector<std::int16_t> values = Noise(65536 + 39 * 32768, 99);
  // One worker gives the reference. The comparison is exact, not within a tolerance, so any split
  // of the blocks must produce the same doubles.
  const Spectrum one = WelchSpectrum(values, fullScale16, 48000, 1);
  EXPECT_EQ(one.segmentCount, 40u);
  for (const unsigned workers : {2u, 3u, 7u}) {
    const Spectrum shared = WelchSpectrum(values, fullScale16, 48000, workers);
    EXPECT_EQ(shared.levelDb, one.levelDb) << workers << " workers";
  }
}

TEST(WelchSpectrum, ReportsEachBlockAndStopsWhenAsked) {
  const std::vector<std::int16_t> values = Noise(65536 + 39 * 32768, 5);  // 40 segments: 3 blocks
  WelchProgress progress;
  std::vector<std::size_t> done;
  Lock lock;
  // Blocks may finish on different workers, so the callback takes the lock before appending, and
  // the counts are sorted because their order is not fixed.
  progress.onBlockDone = [&](std::size_t blocks, std::size_t total) {
    LockHeld held(lock);
    EXPECT_EQ(total, 3u);
    done.push_back(blocks);
  };
  const Spectrum full = WelchSpectrum(values, fullScale16, 48000, 2, &progress);
  std::sort(done.begin(), done.end());
  EXPECT_EQ(done, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(full.levelDb, WelchSpectrum(values, fullScale16, 48000, 1).levelDb);

  // Asked to stop after the first block: no further block is taken and nothing half-summed is returned.
  WelchProgress stopping;
  std::size_t calls = 0;
  stopping.onBlockDone = [&](std::size_t, std::size_t) {
    ++calls;
    // Set from within the callback after the first block; with one worker, no other block is in
    // progress at that point.
    stopping.stop = true;
  };
  const Spectrum stopped = WelchSpectrum(values, fullScale16, 48000, 1, &stopping);
  EXPECT_EQ(calls, 1u);
  EXPECT_TRUE(stopped.levelDb.empty());
}

TEST(WelchSpectrum, LeavesOutSamplesThatFillNoWholeSegment) {
  std::vector<std::int16_t> values = Noise(65536 + 2 * 32768 + 100, 7);
  const Spectrum spectrum = WelchSpectrum(values, fullScale16, 48000, 2);
  // (131172 - 65536) / 32768 + 1 = 3 segments, the third ending at sample 131072, so the last 100
  // samples belong to no segment.
  EXPECT_EQ(spectrum.segmentCount, 3u);
  // Overwriting only the samples outside every segment must leave each level unchanged.
  for (std::size_t i = values.size() - 100; i < values.size(); ++i) values[i] = 32767;
  EXPECT_EQ(WelchSpectrum(values, fullScale16, 48000, 2).levelDb, spectrum.levelDb);
  // The last sample of the third segment does count, so changing it must change the levels.
  values[values.size() - 101] = 32767;
  EXPECT_NE(WelchSpectrum(values, fullScale16, 48000, 2).levelDb, spectrum.levelDb);
}

struct ShortCase {
  const char* name;
  std::vector<std::int16_t> values;
  std::size_t bins;
  double binHz;
};

void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }

class ShortSample : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortSample, HasOneSegmentOfItsLength) {
  const ShortCase& c = GetParam();
  // Four workers are asked for, but a short sample has only one segment to share.
  const Spectrum spectrum = WelchSpectrum(c.values, fullScale16, 1000, 4);
  EXPECT_EQ(spectrum.levelDb.size(), c.bins);
  EXPECT_EQ(spectrum.binHz, c.binHz);
  EXPECT_EQ(spectrum.segmentCount, c.values.empty() ? 0u : 1u);
  for (const double level : spectrum.levelDb) EXPECT_TRUE(level >= silenceDb && level <= 20) << level;
}

// Empty gives no bins, a bin width of 0 and no segment. One sample gives one 1000 Hz bin; three
// give 3 / 2 + 1 = 2 bins of 1000 / 3 Hz.
INSTANTIATE_TEST_SUITE_P(Cases, ShortSample,
                         ::testing::Values(ShortCase{"Empty", {}, 0, 0}, ShortCase{"One", {5}, 1, 1000},
                                           ShortCase{"Two", {5, -5}, 2, 500},
                                           ShortCase{"ThreeFullScale", {32767, -32768, 32767}, 2, 1000.0 / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// One segment of every short length, so that each of the transform's radices, its general case for other prime
// factors and the chirp transform (a prime factor above 64: 67, 71, 134, …) meet the definition computed
// directly: mean, periodic Hann, DFT, spectrum scaling, one side.
TEST(WelchSpectrum, ShortLengthsEqualADirectComputation) {
  for (std::size_t length = 1; length <= 140; ++length) {
    const std::vector<std::int16_t> values = Noise(length, static_cast<std::uint32_t>(length));
    double mean = 0;
    for (const std::int16_t value : values) mean += value;
    mean /= static_cast<double>(length);
    std::vector<double> window(length, 1.0);
    // A single sample keeps a window of 1: a periodic Hann of length 1 is 0 and would zero the
    // whole sum.
    double windowSum = length == 1 ? 1.0 : 0.0;
    for (std::size_t i = 0; length > 1 && i < length; ++i) {
      // Periodic Hann divides by the length, not by length - 1: length 4 gives 0, 0.5, 1, 0.5,
      // which sum to 2.
      window[i] = 0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i) / static_cast<double>(length));
      windowSum += window[i];
    }
    const Spectrum spectrum = WelchSpectrum(values, fullScale16, 1000, 1);
    ASSERT_EQ(spectrum.levelDb.size(), length / 2 + 1);
    for (std::size_t k = 0; k <= length / 2; ++k) {
      double re = 0, im = 0;
      for (std::size_t i = 0; i < length; ++i) {
        const double angle = -2 * pi * static_cast<double>(k * i) / static_cast<double>(length);
        re += (values[i] - mean) * window[i] * std::cos(angle);
        im += (values[i] - mean) * window[i] * std::sin(angle);
      }
      // Every bin but DC and, for even lengths, the Nyquist bin also stands for a negative
      // frequency, so its power is doubled: for length 8, bins 1..3 double while 0 and 4 do not.
      const bool doubled = k > 0 && 2 * k != length;
      const double power = (re * re + im * im) / (windowSum * windowSum) * (doubled ? 2 : 1);
      // Bins with almost no power, such as DC once the mean is removed, need only read very low,
      // since the log of a near-zero power is not stable.
      if (power < 1e-9) {
        EXPECT_LT(spectrum.levelDb[k], -150) << length << " samples, bin " << k;
      } else {
        // Dividing by fullScale² / 2, the mean power of a full-scale sine, makes such a sine read
        // 0 dB.
        EXPECT_NEAR(spectrum.levelDb[k], 10 * std::log10(power / (fullScale16 * fullScale16 / 2)), 0.001)
            << length << " samples, bin " << k;
      }
    }
  }
}

TEST(WelchSpectrum, SilenceReadsTheFloor) {
  // A constant has no power left in any bin after its mean is removed, so every one of the 4096 /
  // 2 + 1 = 2049 bins must read exactly silenceDb.
  const Spectrum spectrum = WelchSpectrum(std::vector<std::int16_t>(4096, -7), fullScale16, 1000, 1);
  ASSERT_EQ(spectrum.levelDb.size(), 2049u);
  for (const double level : spectrum.levelDb) EXPECT_EQ(level, silenceDb);
}

// Floating-point samples may hold any finite value: a sine far beyond full scale reads as the same sine at full
// scale, its level raised by its amplitude in dB, with no bin overflowing into infinity or NaN. A prime length
// takes the chirp transform's path, a power of two the FFT's.
TEST(WelchSpectrum, HugeFloatSamplesReadAsTheirLevelWithoutOverflow) {
  for (const std::size_t count : std::vector<std::size_t>{70001, 131072}) {
    // 3e38 still fits in a float, whose largest finite value is about 3.4e38.
    for (const double amplitude : {1e20, 3e38}) {
      std::vector<float> unit(count);
      std::vector<float> huge(count);
      for (std::size_t i = 0; i < count; ++i) {
        const double wave = std::sin(2.0 * pi * 1000.5 * static_cast<double>(i) / 48000.0);
        unit[i] = static_cast<float>(wave);
        huge[i] = static_cast<float>(wave * amplitude);
      }
      const Spectrum reference = ChannelSpectrum(unit, 1.0, 48000, 2);
      const Spectrum spectrum = ChannelSpectrum(huge, 1.0, 48000, 2);
      ASSERT_EQ(spectrum.levelDb.size(), reference.levelDb.size());
      // The expected rise in level: 400 dB for 1e20 and about 769.5 dB for 3e38.
      const double raised = 20.0 * std::log10(amplitude);
      for (std::size_t k = 0; k < spectrum.levelDb.size(); ++k) {
        ASSERT_TRUE(std::isfinite(spectrum.levelDb[k])) << count << " " << amplitude << " " << k;
      }
      const std::optional<PeakReadout> peak = ReadPeak(spectrum);
      const std::optional<PeakReadout> unitPeak = ReadPeak(reference);
      ASSERT_TRUE(peak && unitPeak);
      EXPECT_NEAR(peak->frequencyHz, unitPeak->frequencyHz, 1e-6) << count << " " << amplitude;
      EXPECT_NEAR(peak->levelDb, unitPeak->levelDb + raised, 1e-3) << count << " " << amplitude;
      // The peak's text is rounded, so it must match the unit wave's exactly.
      EXPECT_EQ(peak->text, unitPeak->text);
    }
  }
}

}  // namespace
}  // namespace sondral
