#include "samplefiles/chunked_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sondral {
namespace {

// Records every write call, and fails the calls from `failFrom` on.
class RecordingFile : public WritableFile {
 public:
  std::vector<std::vector<std::uint8_t>> writes;
  std::size_t failFrom = SIZE_MAX;
  bool closed = false;
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (writes.size() >= failFrom) return false;
    writes.emplace_back(bytes.begin(), bytes.end());
    return true;
  }
  bool Close() override {
    closed = true;
    return true;
  }
  std::string All() const {
    std::string all;
    for (const auto& w : writes) all.append(w.begin(), w.end());
    return all;
  }
};

std::vector<std::uint8_t> Letters(std::size_t length, char first) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(first + i % 26);
  return bytes;
}

// Small and large appends and in-place rows in any mix: the same bytes in order, in writes of whole chunks, or of
// nearly one where a row did not fit in what was left of it.
TEST(ChunkedWriter, WritesTheSameBytesInChunks) {
  RecordingFile file;
  ChunkedWriter writer(file, 8);
  std::string expected;
  auto append = [&](const std::vector<std::uint8_t>& bytes) {
    writer.Append(bytes);
    expected.append(bytes.begin(), bytes.end());
  };
  append(Letters(3, 'a'));
  append(Letters(30, 'A'));  // tops up the chunk, passes three whole chunks through in one call, keeps the rest
  const std::size_t wholeChunkWrites = 2;
  for (int row = 0; row < 5; ++row) {
    char* out = writer.Reserve(5);
    std::memcpy(out, "row\r\n", 5);
    writer.Commit(out + 5);
    expected += "row\r\n";
  }
  writer.Append(std::string_view("tail"));
  expected += "tail";
  append(Letters(8, 'k'));
  ASSERT_TRUE(writer.Finish());

  EXPECT_EQ(file.All(), expected);
  EXPECT_TRUE(file.closed);
  ASSERT_GT(file.writes.size(), wholeChunkWrites + 2);
  EXPECT_EQ(file.writes[0].size(), 8u);
  EXPECT_EQ(file.writes[1].size(), 24u);
  for (std::size_t i = wholeChunkWrites; i + 1 < file.writes.size(); ++i) {
    EXPECT_GE(file.writes[i].size(), 8u - 4) << "write " << i;  // a 5-byte row needs more than 4 left
    EXPECT_LE(file.writes[i].size(), 8u) << "write " << i;
  }
  EXPECT_LE(file.writes.back().size(), 8u);
}

TEST(ChunkedWriter, AFailedWriteFailsTheFileAndDropsTheRest) {
  RecordingFile file;
  file.failFrom = 1;
  ChunkedWriter writer(file, 8);
  writer.Append(Letters(40, 'a'));
  writer.Append(Letters(40, 'a'));
  EXPECT_FALSE(writer.Finish());
  EXPECT_EQ(file.writes.size(), 1u);
  EXPECT_TRUE(file.closed);
}

}  // namespace
}  // namespace sondral
