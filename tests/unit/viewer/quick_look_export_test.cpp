/*
 * Covers the export side of the quick-look window. AppendExportEntries adds the ways out to an
 * existing menu, and PictureTargetOf turns a save-dialog pick into a path and a picture type. The
 * save requests propose file names from the shown file, and TooManyRowsText words the refusal to
 * copy more rows than a spreadsheet takes.
 */
#include "viewer/quick_look_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondral {
namespace {

// Gives each of the five callbacks a distinct word to write into `clicked`, so a click shows which
// callback an entry holds. The callbacks keep `clicked` by reference, so it must outlive any click
// on the returned menu.
std::vector<MenuEntry> ExportMenu(std::vector<MenuEntry> before, bool spectrumShown, std::string& clicked) {
  AppendExportEntries(
      before,
      {[&clicked] { clicked = "picture"; }, [&clicked] { clicked = "save picture"; }, [&clicked] { clicked = "data"; },
       [&clicked] { clicked = "spectrum"; }, [&clicked] { clicked = "sample"; }},
      spectrumShown);
  return before;
}

TEST(QuickLookExportMenu, ListsTheWaysOutInOrderAfterASeparator) {
  std::string clicked;
  const std::vector<MenuEntry> menu =
      ExportMenu({MenuEntry{.name = "clearFit", .caption = "Clear Fit"}}, true, clicked);
  EXPECT_EQ(DescribeMenu(menu),
            "Clear Fit\n-\nCopy Picture\nSave Picture As...\nCopy Data\nCopy Spectrum\nSave As...\n");
  // The indexes start at 2 because Clear Fit sits at 0 and the separator at 1. Entry 6, "Save
  // As...", runs the sample callback.
  const std::vector<std::pair<std::size_t, std::string>> clicks = {
      {2, "picture"}, {3, "save picture"}, {4, "data"}, {5, "spectrum"}, {6, "sample"}};
  for (const auto& [index, action] : clicks) {
    menu[index].onClick();
    EXPECT_EQ(clicked, action) << menu[index].caption;
  }
}

TEST(QuickLookExportMenu, CopySpectrumIsGreyedUntilTheSpectrumIsShown) {
  std::string clicked;
  // Starting from an empty menu, no separator is added ahead of Copy Picture, as the expected text
  // shows.
  const std::vector<MenuEntry> menu = ExportMenu({}, false, clicked);
  EXPECT_EQ(DescribeMenu(menu), "Copy Picture\nSave Picture As...\nCopy Data\nCopy Spectrum (disabled)\nSave As...\n");
}

struct PictureTargetCase {
  const char* name;
  SavePick pick;
  std::string path;
  PictureType type;
};

void PrintTo(const PictureTargetCase& c, std::ostream* out) { *out << c.name; }

class PictureTargets : public ::testing::TestWithParam<PictureTargetCase> {};

TEST_P(PictureTargets, FollowTheExtensionElseTheChosenType) {
  const PictureTargetCase& c = GetParam();
  const PictureTarget target = PictureTargetOf(c.pick);
  EXPECT_EQ(target.path, c.path);
  EXPECT_EQ(target.type, c.type);
}

// Traced from the cases: a known extension wins in any letter case, even over another chosen type
// (a.emf with 1). Without an extension, the chosen type's extension is added ({"C:\\r\\a", 2}
// becomes a.bmp). An unknown extension stays, and the chosen one is appended after it. A dot in a
// folder name does not count as an extension, and index 9 falls back to png.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureTargets,
    ::testing::Values(
        PictureTargetCase{"Png", {"C:\\r\\a.png", 1}, "C:\\r\\a.png", PictureType::Png},
        PictureTargetCase{"BmpInAnyCase", {"C:\\r\\a.BMP", 1}, "C:\\r\\a.BMP", PictureType::Bmp},
        PictureTargetCase{"EmfTypedWithPngChosen", {"C:\\r\\a.emf", 1}, "C:\\r\\a.emf", PictureType::Emf},
        PictureTargetCase{"NoExtensionTakesTheChosenType", {"C:\\r\\a", 2}, "C:\\r\\a.bmp", PictureType::Bmp},
        PictureTargetCase{"AnUnknownExtensionIsKept", {"C:\\r\\a.gif", 3}, "C:\\r\\a.gif.emf", PictureType::Emf},
        PictureTargetCase{"ADotInTheFolderIsNoExtension", {"C:\\r.png\\a", 1}, "C:\\r.png\\a.png", PictureType::Png},
        PictureTargetCase{"AnOddIndexMeansPng", {"a", 9}, "a.png", PictureType::Png}),
    [](const auto& info) { return std::string(info.param.name); });

// The proposed name is the shown file's name with a new extension, or "Untitled" when there is no
// path. With false, SampleSaveRequest adds " part" to the name. The extension field holds "wav"
// without a dot.
TEST(QuickLookExportNames, ProposeTheShownFilesName) {
  EXPECT_EQ(PictureSaveRequest("C:\\TEMP\\Sondral.wav").fileName, "Sondral.png");
  EXPECT_EQ(PictureSaveRequest("").fileName, "Untitled.png");
  EXPECT_EQ(SampleSaveRequest("C:\\lab\\drop.wav", true).fileName, "drop.wav");
  EXPECT_EQ(SampleSaveRequest("C:\\lab\\drop.wav", false).fileName, "drop part.wav");
  EXPECT_EQ(SampleSaveRequest("", false).fileName, "Untitled.wav");
  EXPECT_STREQ(SampleSaveRequest("x.wav", true).extension, "wav");
}

// 1048576 is one over the stated limit and is already refused. Only the samples text goes on to
// point at Save As....
TEST(QuickLookExportNames, TooManyRowsSaysHowManyAndWhatToDo) {
  EXPECT_EQ(TooManyRowsText(2000000, "samples"),
            "The shown range holds 2000000 samples, more rows than a spreadsheet takes (1,048,575): nothing was "
            "copied. Zoom in first. Save As... keeps any length.");
  EXPECT_EQ(TooManyRowsText(1048576, "frequencies"),
            "The shown range holds 1048576 frequencies, more rows than a spreadsheet takes (1,048,575): nothing was "
            "copied. Zoom in first.");
}

}  // namespace
}  // namespace sondral
