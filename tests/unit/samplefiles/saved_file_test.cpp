/*
 * Tests SaveWholeFile, which writes a file through a callback and must leave the target either
 * holding the new bytes or exactly as before, returning a message when it fails. Each case places
 * an earlier file at the target, injects a fault into the fake file system, saves, and checks the
 * message, the target's bytes and that no other file remains. The faults show a new file created
 * at target + ".new" and a rename of the target itself on replacing.
 */
#include "samplefiles/saved_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"

namespace sondral {
namespace {

const std::string target = "C:\\Reports\\tone.png";
const std::vector<std::uint8_t> earlier = {'o', 'l', 'd'};
const std::vector<std::uint8_t> picture = {'n', 'e', 'w', '!'};

struct SaveCase {
  const char* name;
  // Injects the case's fault before the save.
  void (*arrange)(testing::FakeFileSystem&);
  std::optional<std::string> problem;
  std::vector<std::uint8_t> left;  // what the target holds after
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SavedFile : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavedFile, IsWholeOrNotThereAndSaysWhy) {
  const SaveCase& c = GetParam();
  testing::FakeFileSystem disk;
  disk.Put(target, earlier);
  c.arrange(disk);
  const std::optional<std::string> problem =
      SaveWholeFile(disk, target, [](WritableFile& file) { return file.Write(picture) && file.Close(); });
  EXPECT_EQ(problem, c.problem);
  EXPECT_EQ(disk.files[target], c.left);
  // Nothing else is left behind: no temporary name, no aside copy.
  EXPECT_EQ(disk.files.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedFile,
    ::testing::Values(
        SaveCase{"ReplacesTheFileOfThatName", [](testing::FakeFileSystem&) {}, std::nullopt, picture},
        SaveCase{"CannotBeCreated", [](testing::FakeFileSystem& disk) { disk.failCreate.insert(target + ".new"); },
                 "\"C:\\Reports\\tone.png\" could not be created: its folder may be missing or not open for writing. "
                 "Nothing was saved.",
                 earlier},
        SaveCase{"DiskFull", [](testing::FakeFileSystem& disk) { disk.bytesUntilDiskFull = 2; },
                 "The disk is full: \"C:\\Reports\\tone.png\" could not be written. Nothing was saved.", earlier},
        SaveCase{"HeldByAnotherProgram", [](testing::FakeFileSystem& disk) { disk.failRenameFrom.insert(target); },
                 "\"C:\\Reports\\tone.png\" could not be replaced: another program may have it open. Nothing was "
                 "saved.",
                 earlier}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedFileWrite, AnotherWriteFailureIsNotCalledAFullDisk) {
  testing::FakeFileSystem disk;
  const std::optional<std::string> problem =
      SaveWholeFile(disk, target, [](WritableFile&) { return false; });  // a failed read of what it was to hold, say
  EXPECT_EQ(problem, "\"C:\\Reports\\tone.png\" could not be written. Nothing was saved.");
  EXPECT_TRUE(disk.files.empty());
}

TEST(SavedFileWrite, ANewNameIsCreated) {
  testing::FakeFileSystem disk;
  EXPECT_EQ(SaveWholeFile(disk, target, [](WritableFile& file) { return file.Write(picture) && file.Close(); }),
            std::nullopt);
  // With no earlier file the target is simply created.
  EXPECT_EQ(disk.files, (std::map<std::string, std::vector<std::uint8_t>>{{target, picture}}));
}

}  // namespace
}  // namespace sondral
