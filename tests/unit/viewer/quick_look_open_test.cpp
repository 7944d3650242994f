/*
 * Checks AppendOpenEntry, which adds "Open..." at the end of the quick-look menu, and
 * QuickLookOpenRequest. That request fills the open-file dialog with an empty file name, the title
 * "Open", a WAV-then-all-files filter and the shown file's folder as the starting place.
 */
#include "viewer/quick_look_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/quick_look_menu.h"

namespace sondral {
namespace {

TEST(QuickLookOpen, OpenIsTheLastItemBehindASeparator) {
  int opened = 0;
  std::vector<MenuEntry> entries = QuickLookMenuEntries(
      2, 0, [](std::size_t) {}, [] {});
  // A separator comes before "Open..." only when the menu already has entries; below, an empty
  // menu gets "Open..." alone.
  AppendOpenEntry(entries, [&] { ++opened; });
  EXPECT_EQ(DescribeMenu(entries), "Channel >\n  1 [x]\n  2\n-\nOpen...\n");
  entries.back().onClick();
  EXPECT_EQ(opened, 1);
}

TEST(QuickLookOpen, AloneInTheMenuOfAOneChannelFile) {
  std::vector<MenuEntry> entries;
  AppendOpenEntry(entries, [] {});
  EXPECT_EQ(DescribeMenu(entries), "Open...\n");
}

struct FolderCase {
  const char* name;
  const char* shownPath;
  const char* folder;  // nullptr: the dialog's own choice
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class QuickLookOpenFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(QuickLookOpenFolder, TheDialogStartsInTheShownFilesFolder) {
  std::string folder;
  const OpenFileRequest request = QuickLookOpenRequest(GetParam().shownPath, folder);
  EXPECT_STREQ(request.fileName, "");
  EXPECT_STREQ(request.title, "Open");
  // Each description and pattern ends in a NUL. sizeof also counts the literal's own closing NUL,
  // so the string compared ends in two NULs, which ends the dialog's filter list.
  const char filter[] = "Sound files (*.wav)\0*.wav\0All files (*.*)\0*.*\0";  // and the literal's own NUL
  EXPECT_EQ(DialogFilter(request.filter), std::string(filter, sizeof filter));
  if (GetParam().folder) {
    EXPECT_STREQ(request.initialDirectory, GetParam().folder);
  } else {
    EXPECT_EQ(request.initialDirectory, nullptr);
  }
}

// The folder is everything before the last slash or backslash, blanks included. A bare name or an
// empty path gives no folder, so the dialog chooses its own.
INSTANTIATE_TEST_SUITE_P(Paths, QuickLookOpenFolder,
                         ::testing::Values(FolderCase{"Backslashes", "C:\\TEMP\\Sondral.wav", "C:\\TEMP"},
                                           FolderCase{"Blanks", "D:\\My Data\\run 1.wav", "D:\\My Data"},
                                           FolderCase{"Slash", "C:/TEMP/Sondral.wav", "C:/TEMP"},
                                           FolderCase{"NameOnly", "Sondral.wav", nullptr},
                                           FolderCase{"Nothing", "", nullptr}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sondral
