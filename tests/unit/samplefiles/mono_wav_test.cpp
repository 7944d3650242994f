/*
 * Tests WriteMonoWav, which saves a stretch of one channel of a WavSample as a mono WAV file, byte
 * for byte against whole expected files for 8-, 16-, 24- and 32-bit PCM and 32-bit float. Each
 * written file is also measured with MonoWavFileBytes and read back with ParseWav. PcmHeader
 * builds the expected 44-byte header and Joined appends the data bytes. Separate tests cover the
 * pad byte after odd-length data, the largest stretch that fits in one file, and a disk that fills
 * during the write.
 */
#include "samplefiles/mono_wav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"

namespace sondral {
namespace {

// Two channels of four samples each; the file saves channel 1, samples 1 and 2.
struct MonoWavCase {
  const char* name;
  WavSample sample;
  std::vector<std::uint8_t> expected;  // the whole file
};

void PrintTo(const MonoWavCase& c, std::ostream* out) { *out << c.name; }

template <typename Held>
WavSample TwoChannels(std::uint16_t bits, bool floatingPoint, std::vector<Held> first, std::vector<Held> second) {
  WavSample sample;
  sample.rateHz = 8000;
  sample.bitsPerSample = bits;
  sample.floatingPoint = floatingPoint;
  // Two channels, so the tests show that only the chosen channel reaches the file.
  sample.channels = {ChannelValues(std::move(first)), ChannelValues(std::move(second))};
  return sample;
}

// RIFF size, "WAVE", the format chunk of PCM at 8000 Hz, then "data" and its size: the 44-byte header.
std::vector<std::uint8_t> PcmHeader(std::uint8_t riffSize, std::uint8_t width, std::uint8_t bits, std::uint8_t data) {
  // Mono, so bytes per second are 8000 times the sample width: width 2 gives 16000, stored
  // little-endian.
  const std::uint32_t byteRate = 8000u * width;
  return {'R',
          'I',
          'F',
          'F',
          riffSize,
          0,
          0,
          0,
          'W',
          'A',
          'V',
          'E',
          'f',
          'm',
          't',
          ' ',
          16,
          0,
          0,
          0,
          1,
          0,
          1,
          0,
          0x40,
          0x1F,
          0,
          0,
          static_cast<std::uint8_t>(byteRate),
          static_cast<std::uint8_t>(byteRate >> 8),
          0,
          0,
          width,
          0,
          bits,
          0,
          'd',
          'a',
          't',
          'a',
          data,
          0,
          0,
          0};
}

std::vector<std::uint8_t> Joined(std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class MonoWavWrite : public ::testing::TestWithParam<MonoWavCase> {};

TEST_P(MonoWavWrite, HoldsTheShownSamplesByteForByte) {
  const MonoWavCase& c = GetParam();
  testing::FakeFileSystem disk;
  auto file = disk.Create("part.wav");
  // Channel 1, from sample 1, two samples.
  ASSERT_TRUE(WriteMonoWav(*file, c.sample, 1, 1, 2));
  EXPECT_EQ(disk.files["part.wav"], c.expected);
  // The predicted size must equal what was actually written.
  EXPECT_EQ(MonoWavFileBytes(c.sample, 2), c.expected.size());
  // And the viewer reads it back as the same two values.
  const WavReading back = ParseWav(disk.files["part.wav"], "part.wav");
  ASSERT_TRUE(back.sample) << back.problem;
  ASSERT_EQ(back.sample->channels.size(), 1u);
  EXPECT_EQ(back.sample->Frames(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // The values read back must match channel 1 samples 1 and 2 of the source.
    EXPECT_EQ(ValueAt(back.sample->channels[0], i), ValueAt(c.sample.channels[1], 1 + i)) << "sample " << i;
  }
}

// Float format (3) with an 18-byte fmt chunk, a fact chunk giving 2 frames, then 8 data bytes; the
// RIFF size is 4 + 26 + 12 + 16 = 58, and the byte rate 0x7D00 is 8000 × 4.
const std::vector<std::uint8_t> floatFile =
    Joined({'R', 'I', 'F', 'F', 58,   0,    0, 0, 'W',  'A',  'V', 'E', 'f', 'm', 't', ' ', 18, 0, 0,   0,
            3,   0,   1,   0,   0x40, 0x1F, 0, 0, 0x00, 0x7D, 0,   0,   4,   0,   32,  0,   0,  0, 'f', 'a',
            'c', 't', 4,   0,   0,    0,    2, 0, 0,    0,    'd', 'a', 't', 'a', 8,   0,   0,  0},
           {0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x80, 0x3F});  // -0.5f, 1.0f

// Each expected RIFF size is 36 plus the data size, 38 for the two 8-bit bytes; the 16-, 24- and
// 32-bit data are the two chosen values in little-endian order.
INSTANTIATE_TEST_SUITE_P(
    Formats, MonoWavWrite,
    ::testing::Values(
        // 8-bit: held less 128, stored as offset binary; two bytes need no pad.
        MonoWavCase{"EightBit", TwoChannels<std::int8_t>(8, false, {1, 2, 3, 4}, {0, -128, 127, 5}),
                    Joined(PcmHeader(38, 1, 8, 2), {0x00, 0xFF})},
        MonoWavCase{"SixteenBit", TwoChannels<std::int16_t>(16, false, {1, 2, 3, 4}, {0, -32768, 0x1234, 5}),
                    Joined(PcmHeader(40, 2, 16, 4), {0x00, 0x80, 0x34, 0x12})},
        MonoWavCase{"TwentyFourBit", TwoChannels<std::int32_t>(24, false, {1, 2, 3, 4}, {0, -8388608, 0x123456, 5}),
                    Joined(PcmHeader(42, 3, 24, 6), {0x00, 0x00, 0x80, 0x56, 0x34, 0x12})},
        MonoWavCase{"ThirtyTwoBit", TwoChannels<std::int32_t>(32, false, {1, 2, 3, 4}, {0, INT32_MIN, 0x12345678, 5}),
                    Joined(PcmHeader(44, 4, 32, 8), {0x00, 0x00, 0x00, 0x80, 0x78, 0x56, 0x34, 0x12})},
        MonoWavCase{"Float", TwoChannels<float>(32, true, {1, 2, 3, 4}, {0, -0.5f, 1.0f, 5}), floatFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonoWavPad, AnOddNumberOfDataBytesIsFollowedByAPadByte) {
  const WavSample sample = TwoChannels<std::int8_t>(8, false, {1, 2, 3}, {4, 5, 6});
  testing::FakeFileSystem disk;
  auto file = disk.Create("odd.wav");
  ASSERT_TRUE(WriteMonoWav(*file, sample, 0, 0, 3));
  // The data size field says 3 and excludes the pad, but the RIFF size 40 counts it; 129 to 131
  // are samples 1 to 3 in offset binary.
  EXPECT_EQ(disk.files["odd.wav"], Joined(PcmHeader(40, 1, 8, 3), {129, 130, 131, 0}));
}

TEST(MonoWavSize, SaysWhenAStretchIsTooLongForOneFile) {
  const WavSample sample = TwoChannels<std::int16_t>(16, false, {}, {});
  // 16-bit mono is 44 header bytes plus 2 per sample, so (largest − 44) / 2 samples is the longest
  // stretch that still fits.
  EXPECT_LE(MonoWavFileBytes(sample, (largestWavFileBytes - 44) / 2), largestWavFileBytes);
  EXPECT_GT(MonoWavFileBytes(sample, (largestWavFileBytes - 44) / 2 + 1), largestWavFileBytes);
}

TEST(MonoWavWriteFails, WhenTheDiskFillsUp) {
  const WavSample sample = TwoChannels<std::int16_t>(16, false, {1, 2, 3, 4}, {5, 6, 7, 8});
  testing::FakeFileSystem disk;
  // 50 bytes take the 44-byte header but not all 8 data bytes of four 16-bit samples.
  disk.bytesUntilDiskFull = 50;
  auto file = disk.Create("full.wav");
  EXPECT_FALSE(WriteMonoWav(*file, sample, 0, 0, 4));
  EXPECT_TRUE(file->DiskFull());
}

}  // namespace
}  // namespace sondral
