/*
 * Tests WriteXyFile, which writes a sample into Sondral.dat on a fake disk as text rows of time
 * and level below a three-line description, and the TimeColumn and PercentColumn formatters that
 * make each row's two numbers. A sample of N gives N + 1 rows, read from little-endian 16-bit
 * words or from 8-bit bytes offset by 128, at index × 1000 / rate milliseconds. A failed write
 * shows one message and leaves the previous file whole. Off Windows, the formatters and whole
 * files are compared against the C library's "%g".
 */
#include "samplefiles/xy_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/constants.h"
#include "samplefiles/percent_column.h"
#include "samplefiles/sample_messages.h"
#include "samplefiles/time_column.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/unit/samplefiles/c_library_g.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using testing::RecordingMessageBoxes;

const std::string dat = "C:\\TEMP\\Sondral.dat";

// Lays each word out little-endian, low byte first, as the writer reads 16-bit samples: -32768
// becomes 0x00, 0x80.
std::vector<std::uint8_t> SampleBytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t s : samples) {
    bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return bytes;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

class XyFile : public ::testing::Test {
 protected:
  bool Write(const XySample& sample) { return WriteXyFile(files, messages, dat, sample); }
  // at() throws when the file does not exist, so a test expecting a file fails instead of
  // comparing against nothing.
  std::string Written() { return AsText(files.files.at(dat)); }

  FakeFileSystem files;
  RecordingMessageBoxes messages;
};

TEST_F(XyFile, SixteenBitRowsFollowTheDescriptionAndTheFirstStartsWithABlank) {
  // Sample N + 1 (the last word) is not a row.
  const std::vector<std::uint8_t> buffer = SampleBytes({-32768, 32704, -32768, 0, 64, 1234});
  // Six words with N = 4 give five rows 1000 / 23166 = 0.0431667 ms apart; -32768 and 32704 print
  // as -100 and 99.8047 percent.
  ASSERT_TRUE(Write({buffer, 4, 16, 23166}));
  EXPECT_EQ(Written(),
            "Original Sample\r\nTime (milliseconds)\r\nPercent Full Scale ( % )\r\n"
            " 0 -100\r\n"
            "0.0431667 99.8047\r\n"
            "0.0863334 -100\r\n"
            "0.1295 0\r\n"
            "0.172667 0.195312\r\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(files.files.size(), 1u);  // no temporary file left beside it
}

TEST_F(XyFile, EightBitRowsAreOffsetFromOneHundredTwentyEight) {
  // Bytes are offset from 128: 128 → 0, 0 → -100, 127 → -0.78125, 255 → 99.2188. With N = 3, the
  // fifth byte, 77, is not a row.
  const std::vector<std::uint8_t> buffer = {128, 0, 127, 255, 77};
  ASSERT_TRUE(Write({buffer, 3, 8, 830000, XyDescription::Spectrum}));
  EXPECT_EQ(Written(),
            "Spectrum\r\nFrequency (Hz)\r\nRelative Amplitude ( dB )\r\n"
            " 0 0\r\n"
            "0.00120482 -100\r\n"
            "0.00240964 -0.78125\r\n"
            "0.00361446 99.2188\r\n");
}

TEST_F(XyFile, LastRowOfTheDefaultSampleIsAtTwoThousandEightHundredTwentyEightMilliseconds) {
  const std::vector<std::uint8_t> buffer(2 * 65538, 0);
  ASSERT_TRUE(Write({buffer, 65536, 16, 23166}));
  const std::string text = Written();
  // The last row is sample 65536: 65536 × 1000 / 23166 = 2828.97 ms, at level 0 from the zeroed
  // buffer.
  EXPECT_EQ(text.substr(text.size() - 12), "\n2828.97 0\r\n");
  // Three description lines plus N + 1 = 65537 rows.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 65537);
}

TEST_F(XyFile, ReplacesThePreviousFile) {
  files.Put(dat, TextBytes("old rows"));
  const std::vector<std::uint8_t> buffer = {128, 128};
  ASSERT_TRUE(Write({buffer, 1, 8, 1000}));
  // At 1000 Hz the two rows fall at 0 and 1 ms, and byte 128 is level 0; the old text is replaced,
  // not appended to.
  EXPECT_EQ(Written(), std::string(TimeSeriesDescription) + "0 0\r\n1 0\r\n");
  EXPECT_EQ(files.files.size(), 1u);
}

struct Failure {
  const char* name;
  // Sets up the fake disk to fail. fileSize is the length that a successful write of the test's
  // sample produces, so a case can fail on the last byte.
  void (*arrange)(FakeFileSystem&, std::size_t fileSize);
};
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class XyFileFailure : public XyFile, public ::testing::WithParamInterface<Failure> {};

// Whatever fails, the user is told, and the previous Sondral.dat is still there, whole, with nothing beside it.
TEST_P(XyFileFailure, IsReportedAndKeepsThePreviousFile) {
  // With N = 69998 only 69999 of the 70000 words are read, so the buffer is long enough and only
  // the disk can fail.
  const std::vector<std::uint8_t> buffer(2 * 70000, 0x40);
  const XySample sample{buffer, 69998, 16, 23166};
  // A first write on a separate fake disk gives the full file length for the arrange step.
  FakeFileSystem roomy;
  ASSERT_TRUE(WriteXyFile(roomy, messages, dat, sample));
  files.Put(dat, TextBytes("previous rows"));
  GetParam().arrange(files, roomy.files.at(dat).size());
  EXPECT_FALSE(Write(sample));
  EXPECT_EQ(messages.shown, std::vector<std::string>{errorWritingSampleFile});
  EXPECT_EQ(Written(), "previous rows");
  EXPECT_EQ(files.files.size(), 1u);
}

// Each case fails one step: creating Sondral.dat.new; the disk filling at once, inside the
// description, just past 2^20 bytes, or one byte short of the whole; or renaming the old file or
// the new one. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, XyFileFailure,
    ::testing::Values(
        Failure{"CreateFails", [](FakeFileSystem& f, std::size_t) { f.failCreate.insert(dat + ".new"); }},
        Failure{"DiskFullAtOnce", [](FakeFileSystem& f, std::size_t) { f.bytesUntilDiskFull = 0; }},
        Failure{"DiskFullInTheDescription", [](FakeFileSystem& f, std::size_t) { f.bytesUntilDiskFull = 10; }},
        Failure{"DiskFullAfterAChunk", [](FakeFileSystem& f, std::size_t) { f.bytesUntilDiskFull = (1u << 20) + 5; }},
        Failure{"DiskFullAtTheLastByte", [](FakeFileSystem& f, std::size_t size) { f.bytesUntilDiskFull = size - 1; }},
        Failure{"PreviousLocked", [](FakeFileSystem& f, std::size_t) { f.failRenameFrom.insert(dat); }},
        Failure{"NewCannotBeRenamed", [](FakeFileSystem& f, std::size_t) { f.failRenameFrom.insert(dat + ".new"); }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST_F(XyFile, RefusesABufferShorterThanTheRows) {
  files.Put(dat, TextBytes("previous rows"));
  const std::vector<std::uint8_t> buffer(2 * 100, 0);
  EXPECT_FALSE(Write({buffer, 100, 16, 23166}));  // N + 1 = 101 words needed
  // N = -1 is refused as well. Each refusal shows a message, two in all, and the file stays as it
  // was.
  EXPECT_FALSE(Write({buffer, -1, 16, 23166}));
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(Written(), "previous rows");
}

// Returns count consecutive times from a TimeColumn started at sample index first; Next writes
// into text and returns the number of characters used.
std::vector<std::string> TimeTexts(std::uint32_t rateHz, std::uint32_t first, int count) {
  TimeColumn column(rateHz, first);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    char text[gTextRoom];
    texts.emplace_back(text, column.Next(text));
  }
  return texts;
}

TEST(TimeColumn, ResolvesTiesOfTheSixthDigitByTheDoubleOfTheTime) {
  struct Case {
    std::uint32_t rateHz, index;
    const char* text;
  };
  // Each case is one time, index × 1000 / rate ms, printed to six significant digits. 13 × 1000 /
  // 1280 = 10.15625 is a tie and goes to the even 10.1562. 1999999 × 1000 / 2000 = 999999.5 goes
  // to the even 1e+06. A rate of 0 gives 0 / 0, printed "-nan", or a positive value over 0,
  // printed "inf".
  const Case cases[] = {
      // 10.15625 is a double: to even
      {1280, 13, "10.1562"},
      // whole milliseconds: to even
      {1000, 1234565, "1.23456e+06"},
      {1000, 1234575, "1.23458e+06"},
      // 43.16655 is no double; its double lies above, or below
      {100000000, 4316655, "43.1666"},
      {100000000, 1234565, "12.3456"},
      {100000000, 1000005, "10"},
      {1000, 999999, "999999"},
      // 999999.5: to even, into the next decade
      {2000, 1999999, "1e+06"},
      {1, 16777216, "1.67772e+10"},
      {4294967295u, 1, "2.32831e-07"},
      {0, 0, "-nan"},
      {0, 5, "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeTexts(c.rateHz, c.index, 1)[0], c.text) << c.rateHz << " " << c.index;
}

TEST(TimeColumn, CrossesDecadesRowByRow) {
  // At 3 Hz the rows step by 333.333 ms. From sample 998 at 1 Hz, the third row reaches 1e+06 ms,
  // where seven digits switch to exponent form.
  EXPECT_EQ(TimeTexts(3, 0, 6), (std::vector<std::string>{"0", "333.333", "666.667", "1000", "1333.33", "1666.67"}));
  EXPECT_EQ(TimeTexts(1, 998, 4), (std::vector<std::string>{"998000", "999000", "1e+06", "1.001e+06"}));
}

TEST(PercentColumn, PrintsFullScaleAndItsSmallestSteps) {
  // The 16-bit column reads a signed word (0x8000 → -100, 0xFFFF → -0.00305176); the 8-bit column
  // reads a byte offset by 128.
  PercentColumn sixteen(16);
  PercentColumn eight(8);
  auto text = [](PercentColumn& column, std::uint16_t sample) {
    char out[gTextRoom];
    return std::string(out, column.Append(sample, out));
  };
  EXPECT_EQ(text(sixteen, 0x8000), "-100");
  EXPECT_EQ(text(sixteen, 32704), "99.8047");
  EXPECT_EQ(text(sixteen, 1), "0.00305176");
  EXPECT_EQ(text(sixteen, 0xFFFF), "-0.00305176");
  EXPECT_EQ(text(sixteen, 64), "0.195312");
  EXPECT_EQ(text(sixteen, 64), "0.195312");  // made once, copied after
  EXPECT_EQ(text(eight, 255), "99.2188");
  EXPECT_EQ(text(eight, 128), "0");
  EXPECT_EQ(text(eight, 0), "-100");
  EXPECT_EQ(text(eight, 127), "-0.78125");
}

#ifndef _WIN32
// Natively the C library is the reference: glibc's "%g" of the hardware's (correctly rounded) quotients.

using testing::CLibraryG;

TEST(TimeColumn, MatchesTheCLibraryForRandomRatesAndStarts) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> bits(0, 32);
  std::uniform_int_distribution<std::uint32_t> start(0, 1u << 24);
  for (int i = 0; i < 3000; ++i) {
    // A random shift spreads the rates over every magnitude, and the max keeps them at least 1;
    // starts lie below 2^24 and are shifted down so that many begin near 0.
    const std::uint32_t rate = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(random() >> bits(random)));
    const std::uint32_t first = start(random) >> bits(random) % 25;
    const std::vector<std::string> texts = TimeTexts(rate, first, 300);
    for (int row = 0; row < 300; ++row) {
      // Each of the 300 consecutive rows from the column is checked against a fresh division for
      // that row.
      ASSERT_EQ(texts[row], CLibraryG((first + row) * 1000.0 / rate)) << rate << " Hz, sample " << first + row;
    }
  }
}

// Rates whose times fall on many ties and decade edges: the start of a sample, the millionth row (where whole
// milliseconds get a seventh digit) and the end of the largest sample.
TEST(TimeColumn, MatchesTheCLibraryOnEveryRowOfTieProneRates) {
  struct Window {
    std::uint32_t first, count;
  };
  for (std::uint32_t rate : {1u, 2u, 8u, 1000u, 1280u, 100000000u}) {
    // Windows: the first 2^17 rows, the rows around the millionth, and the last 5001 rows up to
    // sample 2^24.
    for (const Window window : {Window{0, 1u << 17}, Window{995000, 10000}, Window{(1u << 24) - 5000, 5001}}) {
      TimeColumn column(rate, window.first);
      for (std::uint32_t i = window.first; i < window.first + window.count; ++i) {
        char text[gTextRoom];
        const std::string ours(text, column.Next(text));
        ASSERT_EQ(ours, CLibraryG(i * 1000.0 / rate)) << rate << " Hz, sample " << i;
      }
    }
  }
}

TEST(PercentColumn, MatchesTheCLibraryForEverySample) {
  PercentColumn sixteen(16);
  PercentColumn eight(8);
  char out[gTextRoom];
  for (int sample = -32768; sample <= 32767; ++sample) {
    const std::string ours(out, sixteen.Append(static_cast<std::uint16_t>(sample), out));
    ASSERT_EQ(ours, CLibraryG(sample / percentScale16)) << sample;
  }
  for (int sample = 0; sample <= 255; ++sample) {
    const std::string ours(out, eight.Append(static_cast<std::uint16_t>(sample), out));
    ASSERT_EQ(ours, CLibraryG((sample - 128) / percentScale8)) << sample;
  }
}

// The whole file, byte for byte, against the C library's own "%g %g\r\n" rows.
TEST_F(XyFile, EqualsTheCLibraryRowsByteForByte) {
  std::mt19937 random(9);
  for (std::uint16_t bits : {16, 8}) {
    for (std::uint32_t rate : {23166u, 830000u, 139000u}) {
      const int n = 40000;
      std::vector<std::uint8_t> buffer((n + 2) * (bits / 8));
      for (auto& byte : buffer) byte = static_cast<std::uint8_t>(random());
      ASSERT_TRUE(Write({buffer, n, bits, rate}));
      std::string expected(TimeSeriesDescription);
      for (int i = 0; i <= n; ++i) {
        // Rebuilds the reference level from the raw bytes: a little-endian signed word, or a byte
        // less 128.
        const double y = bits == 16 ? static_cast<std::int16_t>(buffer[2 * i] | buffer[2 * i + 1] << 8) / percentScale16
                                    : (buffer[i] - 128) / percentScale8;
        char row[100];
        std::snprintf(row, sizeof row, "%g %g\r\n", i * 1000.0 / rate, y);
        expected += row;
      }
      ASSERT_EQ(Written(), expected) << bits << " bits, " << rate << " Hz";
    }
  }
}
#endif

}  // namespace
}  // namespace sondral
