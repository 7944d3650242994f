/*
 * Checks how OpenDroppedFiles hands dropped paths to an opener callback and reports through the
 * message boxes. Only the first eight paths are ever offered, in drop order. One message counting
 * the opened and not-opened files appears only when more than eight were dropped.
 */
#include "ui/file_drop.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "tests/fakes/recording_message_boxes.h"

namespace sondral::testing {
namespace {

// Builds count distinct paths numbered from 1, so each recorded call shows which place it came
// from; zero gives an empty list.
std::vector<std::string> Paths(std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 1; i <= count; ++i) paths.push_back("C:\\Data\\take" + std::to_string(i) + ".wav");
  return paths;
}

struct DropCase {
  const char* name;
  std::size_t dropped;
  std::set<std::size_t> refused;  // 1-based places whose window could not be made
  std::size_t tried;              // windows asked for, the first ones in order
  std::vector<std::string> shown;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class FileDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(FileDropTest, OpensTheFirstEightInOrderThenSaysHowManyWereNot) {
  const DropCase& c = GetParam();
  const std::vector<std::string> dropped = Paths(c.dropped);
  std::vector<std::string> asked;
  RecordingMessageBoxes messages;
  OpenDroppedFiles(
      dropped,
      [&](const std::string& path) {
        asked.push_back(path);
        // After the push, asked.size() is the 1-based place of this call, the same numbering
        // refused uses; in ElevenWithTwoRefused, places 2 and 5 fail.
        return !c.refused.contains(asked.size());
      },
      messages);
  EXPECT_EQ(asked, std::vector<std::string>(dropped.begin(), dropped.begin() + static_cast<long>(c.tried)));
  EXPECT_EQ(messages.shown, c.shown);
}

// In ElevenWithTwoRefused, 8 tried minus 2 refused leaves 6 opened, and the 3 never tried plus the
// 2 refused make 5 not opened. EightWithOneRefused shows that a refusal within eight raises no
// message at all.
INSTANTIATE_TEST_SUITE_P(
    Drops, FileDropTest,
    ::testing::Values(DropCase{"One", 1, {}, 1, {}}, DropCase{"Eight", 8, {}, 8, {}},
                      DropCase{"Nine", 9, {}, 8, {"8 files were opened; 1 more was not."}},
                      DropCase{"Eleven", 11, {}, 8, {"8 files were opened; 3 more were not."}},
                      DropCase{"ElevenWithTwoRefused", 11, {2, 5}, 8, {"6 files were opened; 5 more were not."}},
                      DropCase{"EightWithOneRefused", 8, {3}, 8, {}}, DropCase{"Nothing", 0, {}, 0, {}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(FilesNotOpenedText, CountsInWords) {
  EXPECT_EQ(FilesNotOpenedText(8, 3), "8 files were opened; 3 more were not.");
  EXPECT_EQ(FilesNotOpenedText(1, 1), "1 file was opened; 1 more was not.");
  EXPECT_EQ(FilesNotOpenedText(0, 12), "0 files were opened; 12 more were not.");
}

}  // namespace
}  // namespace sondral::testing
