/*
 * Tests SampleRowsText and SpectrumRowsText, which turn a span of samples or spectrum bins into a
 * header and tab-separated rows ending in CRLF, ready to paste into a spreadsheet. The round-trip
 * tests parse the text back with strtod and check that the times and percents of full scale map
 * back to the exact sample indices and codes for each format. The exact-bytes tests fix how many
 * digits are written. The limit tests cover the maxCopiedRows cap, clamping to the end of the
 * source, failed reads and a zero rate.
 */
#include "viewer/export_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fakes/generated_wave_source.h"

namespace sondral {
namespace {

using testing::GeneratedWaveSource;

// Every sample text must begin with this header.
constexpr const char* sampleHeader = "Time (ms)\tPercent Full Scale (%)\r\n";

struct PastedRow {
  double timeMs = 0;
  double percent = 0;
};

// The rows as a spreadsheet reads them back: each line split at its tab, each number by strtod.
std::vector<PastedRow> PasteBack(const std::string& text) {
  std::vector<PastedRow> rows;
  std::size_t at = text.find("\r\n") + 2;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    const std::size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    char* stop = nullptr;
    const std::string time = line.substr(0, tab);
    const std::string percent = line.substr(tab + 1);
    PastedRow row{std::strtod(time.c_str(), &stop), 0};
    EXPECT_EQ(*stop, '\0') << line;
    row.percent = std::strtod(percent.c_str(), &stop);
    EXPECT_EQ(*stop, '\0') << line;
    rows.push_back(row);
    at = end + 2;
  }
  return rows;
}

struct PasteCase {
  const char* name;
  WaveFormat format;
  std::vector<double> held;
  // Codes per percent of full scale. For 16-bit audio, 32768 codes are 100 %, so this is 327.68
  // and code -32768 pastes as -100.
  double heldPerPercent;  // the inverse scale; 0 for floating point, read back as a float
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class PastedSamples : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedSamples, ScaleBackToTheSamplesAndTheirTimes) {
  const PasteCase& c = GetParam();
  const std::size_t first = 1234567;
  // Starting at sample 1234567 makes the times large enough that too few digits would merge
  // neighbouring rows. The generator gives 0 before that sample.
  const GeneratedWaveSource source(c.format, first + c.held.size(),
                                   [&](std::size_t i) { return i >= first ? c.held[i - first] : 0.0; });
  const std::optional<std::string> text = SampleRowsText(source, first, c.held.size());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr(0, std::string(sampleHeader).size()), sampleHeader);
  const std::vector<PastedRow> rows = PasteBack(*text);
  ASSERT_EQ(rows.size(), c.held.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A float sample must survive percent / 100 and the narrowing back to float exactly, so enough
    // digits must be written to round-trip it. An integer sample is recovered by scaling and
    // rounding to the nearest code.
    const double held = c.heldPerPercent == 0 ? static_cast<float>(rows[i].percent / 100)
                                              : std::round(rows[i].percent * c.heldPerPercent);
    EXPECT_EQ(held, c.held[i]) << "row " << i;
    // Time in ms × rate / 1000, rounded, must give back the sample index. At 44100 Hz, row 0 is
    // 1234567 / 44.1 ms.
    EXPECT_EQ(std::round(rows[i].timeMs * c.format.rateHz / 1000), static_cast<double>(first + i)) << "row " << i;
  }
}

std::vector<double> AllCodes8() {
  std::vector<double> codes;
  for (int code = -128; code <= 127; ++code) codes.push_back(code);
  return codes;
}

std::vector<double> Floats(std::initializer_list<float> values) {
  return std::vector<double>(values.begin(), values.end());
}

// Eight-bit covers all 256 codes. The other formats cover both ends of their range and values near
// zero. The float case adds tiny subnormal values and the largest float.
INSTANTIATE_TEST_SUITE_P(
    Formats, PastedSamples,
    ::testing::Values(
        PasteCase{"EightBit", {11025, 8, false}, AllCodes8(), 1.28},
        PasteCase{"SixteenBit", {44100, 16, false}, {-32768, -32767, -12345, -1, 0, 1, 2, 9999, 32766, 32767}, 327.68},
        PasteCase{"TwentyFourBit",
                  {96000, 24, false},
                  {-8388608, -8388607, -1234567, -1, 0, 1, 7654321, 8388606, 8388607},
                  83886.08},
        PasteCase{"ThirtyTwoBit",
                  {192000, 32, false},
                  {-2147483648.0, -2147483647, -1234567891, -1, 0, 1, 1987654321, 2147483646, 2147483647},
                  21474836.48},
        PasteCase{"FloatingPoint",
                  {48000, 32, true},
                  Floats({-1.0f, 1.0f, 0.1f, -0.333333343f, 1.00000012f, 0.99999994f, 1e-30f, 1.4e-45f, 3.40282347e38f,
                          0.0f}),
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExactCase {
  const char* name;
  WaveFormat format;
  std::size_t first;
  std::vector<double> held;  // from `first`
  const char* rows;
};

void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.name; }

class ExactRows : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactRows, AreTheseBytes) {
  const ExactCase& c = GetParam();
  const GeneratedWaveSource source(c.format, c.first + c.held.size(),
                                   [&](std::size_t i) { return i >= c.first ? c.held[i - c.first] : 0.0; });
  EXPECT_EQ(SampleRowsText(source, c.first, c.held.size()), std::string(sampleHeader) + c.rows);
}

// At 8000 Hz, sample 2 is 0.25 ms, and code 100 is 100 / 327.68 = 0.305175781 %. These cases show
// nine significant digits, ten where long times need them, and eleven for 32-bit codes near full
// scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactRows,
    ::testing::Values(
        ExactCase{"SixteenBit",
                  {8000, 16, false},
                  2,
                  {-32768, 32767, 100},
                  "0.25\t-100\r\n0.375\t99.9969482\r\n0.5\t0.305175781\r\n"},
        // A step of 1/48 ms at 100 s: nine digits still tell samples apart.
        ExactCase{
            "NineDigitsSuffice", {48000, 16, false}, 4800000, {0, 1}, "100000\t0\r\n100000.021\t0.00305175781\r\n"},
        // At 8000 Hz past 10^9 samples the times need ten digits to differ.
        ExactCase{"DeepInALongFile",
                  {8000, 8, false},
                  1000000000,
                  {-128, 127, 1},
                  "125000000\t-100\r\n125000000.1\t99.21875\r\n125000000.2\t0.78125\r\n"},
        ExactCase{"ThirtyTwoBitTakesEleven",
                  {1000, 32, false},
                  0,
                  {2147483647, 2147483646},
                  "0\t99.999999953\r\n1\t99.999999907\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleRowsText, GivesNothingOverTheSpreadsheetsRowsOrWhenTheReadFails) {
  // i % 3 - 1.0 cycles -1, 0, 1, starting at -1.
  GeneratedWaveSource source({8000, 16, false}, maxCopiedRows + 10, [](std::size_t i) { return i % 3 - 1.0; });
  EXPECT_FALSE(SampleRowsText(source, 0, maxCopiedRows + 1));
  const std::optional<std::string> most = SampleRowsText(source, 0, maxCopiedRows);
  ASSERT_TRUE(most);
  // Reads from the source are never larger than 65536 samples.
  EXPECT_LE(source.LargestRead(), 65536u);
  // At 8000 Hz, 1048574 / 8 = 131071.75 ms. The code is 1, which is 1 / 327.68 %.
  const std::string lastRow = "131071.75\t0.00305175781\r\n";  // sample 1048574 = 2 (mod 3)
  EXPECT_EQ(most->substr(most->size() - lastRow.size()), lastRow);
  // Clamped to the source: 10 samples from the end are rows enough.
  EXPECT_TRUE(SampleRowsText(source, maxCopiedRows, 2 * maxCopiedRows));
  // After FailFrom(70000), a 100000-row request yields nothing, not a partial text.
  source.FailFrom(70000);
  EXPECT_FALSE(SampleRowsText(source, 0, 100000));
  // A zero sample rate yields nothing.
  EXPECT_FALSE(SampleRowsText(GeneratedWaveSource({0, 16, false}, 10, [](std::size_t) { return 0.0; }), 0, 10));
}

// Frequency is bin index × binHz, and only bins the spectrum has are written. Starting at bin 4 of
// four gives just the header. At 44100 / 65536 Hz per bin, bin 3 is 2.01873779 Hz.
TEST(SpectrumRowsText, WritesTheBinsWithinTheSpectrum) {
  Spectrum spectrum;
  spectrum.binHz = 0.5;
  spectrum.levelDb = {-300, -12.5, 0, -3.14159265358979};
  EXPECT_EQ(SpectrumRowsText(spectrum, 1, 10),
            "Frequency (Hz)\tLevel (dB)\r\n0.5\t-12.5\r\n1\t0\r\n1.5\t-3.14159265\r\n");
  EXPECT_EQ(SpectrumRowsText(spectrum, 4, 10), "Frequency (Hz)\tLevel (dB)\r\n");
  spectrum.binHz = 44100.0 / 65536;
  EXPECT_EQ(SpectrumRowsText(spectrum, 3, 1), "Frequency (Hz)\tLevel (dB)\r\n2.01873779\t-3.14159265\r\n");
}

// Bins 0 to maxCopiedRows are one row too many. Starting at bin 1 fits exactly, and the last row
// is bin 1048575 at 1 Hz.
TEST(SpectrumRowsText, GivesNothingOverTheSpreadsheetsRows) {
  Spectrum spectrum;
  spectrum.binHz = 1;
  spectrum.levelDb.assign(maxCopiedRows + 1, -50);
  EXPECT_FALSE(SpectrumRowsText(spectrum, 0, maxCopiedRows + 1));
  const std::optional<std::string> most = SpectrumRowsText(spectrum, 1, maxCopiedRows + 1);
  ASSERT_TRUE(most);
  const std::string lastRow = "1048575\t-50\r\n";
  EXPECT_EQ(most->substr(most->size() - lastRow.size()), lastRow);
}

}  // namespace
}  // namespace sondral
