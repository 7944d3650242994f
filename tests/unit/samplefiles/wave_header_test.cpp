/*
 * Checks the 44-byte WAVE header image. The initial header carries the RIFF, WAVE, fmt and data
 * tags, PCM format, one channel and sixteen bits, with every size and rate zero.
 * CompleteWaveHeader then fills the remaining fields from the bits, the rate and the sample count
 * N. As the cases show, dataSize holds N + 1 samples, riffSize is dataSize + 36, and byteRate is
 * the 32-bit rate × bits product shifted right by three.
 */
#include "samplefiles/wave_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace sondral {
namespace {

// Copies the header image into a vector so EXPECT_EQ compares and prints it byte by byte.
std::vector<std::uint8_t> HeaderBytes(const WaveHeader& header) {
  const auto image = WaveHeaderBytes(header);
  return {image.begin(), image.end()};
}

TEST(WaveHeader, InitialImageHasTheIdentifiersPcmMonoAndSixteenBits) {
  // After "fmt " come chunk length 16, format 1 and one channel, then a zero rate, byte rate and
  // block align, and 16 bits per sample.
  const std::vector<std::uint8_t> expected = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                              ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0,   0,   0,   0,   0,   0,
                                              0,   0,   0,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  EXPECT_EQ(HeaderBytes(InitialWaveHeader()), expected);
}

struct HeaderCase {
  std::uint16_t bitsPerSample;
  std::uint32_t sampleRate;
  std::int32_t sampleSize;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
  *out << c.bitsPerSample << " bits, " << c.sampleRate << " Hz, N = " << c.sampleSize;
}

class CompletedHeader : public ::testing::TestWithParam<HeaderCase> {};

// bitsPerSample and sampleRate are set before completing, since the derived fields are computed
// from them.
TEST_P(CompletedHeader, IsTheGoldenImage) {
  WaveHeader header = InitialWaveHeader();
  header.bitsPerSample = GetParam().bitsPerSample;
  header.sampleRate = GetParam().sampleRate;
  CompleteWaveHeader(header, GetParam().sampleSize);
  EXPECT_EQ(HeaderBytes(header), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CompletedHeader,
    ::testing::Values(
        // 16 bits, N = 65536, 23166 Hz: riffSize 131110, byteRate 46332, blockAlign 2, dataSize 131074.
        HeaderCase{
            16, 23166, 65536, {'R',  'I',  'F',  'F',  0x26, 0x00, 0x02, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
                               ' ',  0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x7E, 0x5A, 0x00, 0x00, 0xFC, 0xB4,
                               0x00, 0x00, 0x02, 0x00, 0x10, 0x00, 'd',  'a',  't',  'a',  0x02, 0x00, 0x02, 0x00}},
        // 8 bits, N = 65536, 830000 Hz: riffSize 65573, byteRate 830000, blockAlign 1, dataSize 65537.
        HeaderCase{
            8, 830000, 65536, {'R',  'I',  'F',  'F',  0x25, 0x00, 0x01, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
                               ' ',  0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x30, 0xAA, 0x0C, 0x00, 0x30, 0xAA,
                               0x0C, 0x00, 0x01, 0x00, 0x08, 0x00, 'd',  'a',  't',  'a',  0x01, 0x00, 0x01, 0x00}}));

TEST(WaveHeader, ByteRateIsTheThirtyTwoBitProductShiftedByThree) {
  WaveHeader header = InitialWaveHeader();
  header.sampleRate = 300000000;  // × 16 wraps at 2^32: (4800000000 mod 2^32) >> 3
  CompleteWaveHeader(header, 32);
  // The wrapped product is 4800000000 − 4294967296 = 505032704, so byteRate is 505032704 >> 3 =
  // 63129088.
  EXPECT_EQ(header.byteRate, static_cast<std::uint32_t>(4800000000ull % 4294967296ull) >> 3);
  // dataSize 66 = 33 samples × 2 bytes with the default 16 bits; riffSize 66 + 36 = 102.
  EXPECT_EQ(header.dataSize, 66u);
  EXPECT_EQ(header.riffSize, 102u);
}

TEST(WaveHeader, LargestSampleFitsItsSizes) {
  WaveHeader header = InitialWaveHeader();
  header.sampleRate = 139000;
  // N = 2^24 at 16 bits: (2^24 + 1) × 2 = 33554434 data bytes, + 36 = 33554470, and byteRate
  // 139000 × 16 >> 3 = 278000.
  CompleteWaveHeader(header, 16777216);
  EXPECT_EQ(header.dataSize, 33554434u);
  EXPECT_EQ(header.riffSize, 33554470u);
  EXPECT_EQ(header.byteRate, 278000u);
}

}  // namespace
}  // namespace sondral
