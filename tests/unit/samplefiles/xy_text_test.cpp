#include "samplefiles/xy_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/constants.h"

namespace sondral {
namespace {

// Keeps what is written; fails the write calls from `failFrom` on.
class TextFile : public WritableFile {
 public:
  std::string text;
  std::size_t failFrom = SIZE_MAX;
  std::size_t calls = 0;
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (calls++ >= failFrom) return false;
    text.append(bytes.begin(), bytes.end());
    return true;
  }
  bool Close() override { return true; }
};

struct Sample {
  std::vector<std::uint8_t> buffer;
  XySample xy;
};

// N + 2 random samples (sample N + 1 is no row).
Sample RandomSample(std::int32_t n, std::uint16_t bits, std::uint32_t rateHz, XyDescription description) {
  Sample sample;
  std::mt19937 random(n + bits);
  sample.buffer.resize((static_cast<std::size_t>(n) + 2) * (bits / 8));
  for (auto& byte : sample.buffer) byte = static_cast<std::uint8_t>(random());
  sample.xy = {sample.buffer, n, bits, rateHz, description};
  return sample;
}

std::string Written(const XySample& sample, const XyChunking& chunking) {
  TextFile file;
  EXPECT_TRUE(WriteXyText(file, sample, chunking));
  return file.text;
}

const XyChunking oddChunkings[] = {{1, 2}, {7, 3}, {1000, 2}, {1000, 4}, {4098, 2}, {4099, 2}, {4100, 3}};

// Rows split at any place between chunks and made by any number of workers: the same bytes as one chunk made by
// one worker.
TEST(XyText, ChunksAndWorkersLeaveTheBytesAsTheyAre) {
  const Sample samples[] = {
      RandomSample(4099, 16, 23166, XyDescription::TimeSeries),
      RandomSample(4099, 8, 830000, XyDescription::Spectrum),
      RandomSample(4098, 16, 4343, XyDescription::TimeSeries),
  };
  for (const Sample& sample : samples) {
    const std::string whole = Written(sample.xy, {5000, 1});
    for (const XyChunking& chunking : oddChunkings) {
      EXPECT_EQ(Written(sample.xy, chunking), whole) << sample.xy.bitsPerSample << " bits, " << chunking.rowsPerChunk
                                                     << " rows per chunk, " << chunking.workers << " workers";
    }
  }
}

#ifndef _WIN32
// Natively the whole text against the C library's own "%g %g\r\n" rows, across chunk edges and decades.
TEST(XyText, EqualsTheCLibraryRowsWhereverTheChunksEnd) {
  const Sample sample = RandomSample(20001, 16, 3, XyDescription::TimeSeries);  // times from 0 to 6.7e6 ms
  std::string expected(TimeSeriesDescription);
  for (std::size_t i = 0; i <= 20001; ++i) {
    const auto word = static_cast<std::int16_t>(sample.buffer[2 * i] | sample.buffer[2 * i + 1] << 8);
    char row[100];
    expected.append(row, static_cast<std::size_t>(
                             std::snprintf(row, sizeof row, "%g %g\r\n", i * 1000.0 / 3, word / percentScale16)));
  }
  for (const XyChunking& chunking : oddChunkings) EXPECT_EQ(Written(sample.xy, chunking), expected);
}
#endif

TEST(XyText, AWriteFailingPartWayFailsTheTextAndIsTheLastWrite) {
  const Sample sample = RandomSample(50000, 16, 23166, XyDescription::TimeSeries);
  const std::string whole = Written(sample.xy, {50001, 1});
  for (unsigned workers : {1u, 2u, 4u}) {
    TextFile file;
    file.failFrom = 20;
    EXPECT_FALSE(WriteXyText(file, sample.xy, {1000, workers}));
    EXPECT_EQ(file.calls, 21u) << workers;
    EXPECT_EQ(std::count(file.text.begin(), file.text.end(), '\n'), 3 + 20 * 1000) << workers;  // 20 whole chunks
    EXPECT_EQ(file.text, whole.substr(0, file.text.size())) << workers;
  }
}

}  // namespace
}  // namespace sondral
