/*
 * Parameterised tests check that LocateProgram opens a file dialog with each search's own file
 * name, filter, start folder and title, and stores the picked path into only that search's
 * SettingsRecord field. An AnalysisRig supplies fake files, a desktop that records dialog requests
 * and answers with a preset path, and the settings being changed. Further tests drive the rig's
 * short-path lookup for a pick too long to store, and reach the same searches through the menu
 * dispatch.
 */
#include "analysis/program_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;

// One case per search: the dialog texts expected for it and the SettingsRecord field that search
// writes.
struct ProfileCase {
  ProgramSearch search;
  const char* fileName;
  const char* filter;
  const char* initialDirectory;
  const char* title;
  // A pointer to member, so one test body can read or compare any of the three path fields through
  // settings.*field.
  PathField SettingsRecord::*field;
};

class ProgramSearchTest : public ::testing::TestWithParam<ProfileCase> {
 protected:
  AnalysisRig rig;
  // A reference into the rig, so whatever LocateProgram writes is seen here.
  SettingsRecord& settings = rig.values.settings;
};

TEST_P(ProgramSearchTest, ShowsTheSearchesOwnDialogAndStoresAnExistingPick) {
  const ProfileCase& c = GetParam();
  // A copy taken before the call, to prove afterwards that the other two paths were left alone.
  const SettingsRecord before = settings;
  // The pick is put in the fake files first, because a path that does not exist is not stored (see
  // the next test).
  rig.files.Put("D:\\Tools\\picked.exe", {});
  rig.desktop.dialogAnswer = "D:\\Tools\\picked.exe";
  LocateProgram(c.search, rig.world, settings);
  ASSERT_EQ(rig.desktop.dialogRequests.size(), 1u);
  const OpenFileRequest& shown = rig.desktop.dialogRequests[0];
  EXPECT_STREQ(shown.fileName, c.fileName);
  EXPECT_STREQ(shown.filter, c.filter);
  EXPECT_STREQ(shown.initialDirectory, c.initialDirectory);
  EXPECT_STREQ(shown.title, c.title);
  EXPECT_STREQ(PathText(settings.*c.field), "D:\\Tools\\picked.exe");
  // Walks all three path fields and skips the one this case writes.
  for (auto other : {&SettingsRecord::spectraLabPath, &SettingsRecord::tableCurvePath, &SettingsRecord::peakFitPath}) {
    if (other != c.field) {
      EXPECT_STREQ(PathText(settings.*other), PathText(before.*other));
    }
  }
}

TEST_P(ProgramSearchTest, CancelOrAVanishedFileKeepsTheOldPath) {
  const std::string old = PathText(settings.*GetParam().field);
  // The first call leaves dialogAnswer unset, standing for Cancel; the second answers with a path
  // never put in the fake files. Both must keep the field, and each call still shows exactly one
  // dialog.
  LocateProgram(GetParam().search, rig.world, settings);
  rig.desktop.dialogAnswer = "D:\\gone.exe";
  LocateProgram(GetParam().search, rig.world, settings);
  EXPECT_EQ(PathText(settings.*GetParam().field), old);
  EXPECT_EQ(rig.desktop.dialogRequests.size(), 2u);
}

// The filter strings are compared byte for byte, so the Peak Fit filter's trailing ';' is part of
// what is expected.
INSTANTIATE_TEST_SUITE_P(
    Searches, ProgramSearchTest,
    ::testing::Values(ProfileCase{ProgramSearch::SpectraLab, "softest.exe", "SpectraLab|softest.exe", "c:\\Programs\\",
                                  "Searching for SpectraLab", &SettingsRecord::spectraLabPath},
                      ProfileCase{ProgramSearch::TableCurve, "tc*.exe", "Table Curve 2D|tc*.exe",
                                  "c:\\Program Files\\", "Searching for Table Curve 2D",
                                  &SettingsRecord::tableCurvePath},
                      ProfileCase{ProgramSearch::PeakFit, "pf*.exe", "Peak Fit|pf*.exe;", "c:\\Program Files\\",
                                  "Searching for Peak Fit", &SettingsRecord::peakFitPath}));

class LongPickTest : public ::testing::Test {
 protected:
  AnalysisRig rig;
  // 3 + 130 + 7 = 140 characters, long enough to be refused when no shorter form is found (second
  // test).
  const std::string longPath = "D:\\" + std::string(130, 'x') + "\\tc.exe";
  void SetUp() override {
    rig.files.Put(longPath, {});
    rig.desktop.dialogAnswer = longPath;
  }
};

TEST_F(LongPickTest, TakesTheShortFormWhenItFits) {
  // Only this path has a short form; any other lookup finds none.
  rig.world.shortPath = [this](const std::string& path) -> std::optional<std::string> {
    if (path == longPath) return "D:\\XXXXXX~1\\tc.exe";
    return std::nullopt;
  };
  LocateProgram(ProgramSearch::TableCurve, rig.world, rig.values.settings);
  EXPECT_STREQ(PathText(rig.values.settings.tableCurvePath), "D:\\XXXXXX~1\\tc.exe");
  // Only({"message"}) keeps just the message records, so an empty result means no message box was
  // shown.
  EXPECT_THAT(rig.desktop.Only({"message"}), ::testing::IsEmpty());
}

TEST_F(LongPickTest, KeepsTheOldPathAndSaysSoWhenNothingFits) {
  // The lookup hands back the path unchanged, so no shorter form fits and the default Table Curve
  // path stays.
  rig.world.shortPath = [](const std::string& path) -> std::optional<std::string> { return path; };
  LocateProgram(ProgramSearch::TableCurve, rig.world, rig.values.settings);
  EXPECT_STREQ(PathText(rig.values.settings.tableCurvePath), tableCurveDefaultPath);
  EXPECT_THAT(rig.desktop.Only({"message"}),
              ElementsAre("message The Chosen Path is Too Long !  The Previous Path is Kept."));
}

// Picking Peak Fit first checks that Find Table Curve still writes tableCurvePath rather than the
// current program's field.
TEST(ProgramSearchMenu, FindTableCurveWhilePeakFitIsChosenChangesOnlyTheTableCurvePath) {
  AnalysisRig rig;
  rig.dispatch.PeakFitClick();
  rig.files.Put("E:\\tc5.exe", {});
  rig.desktop.dialogAnswer = "E:\\tc5.exe";
  rig.dispatch.FindTableCurveClick();
  EXPECT_STREQ(PathText(rig.values.settings.tableCurvePath), "E:\\tc5.exe");
  EXPECT_STREQ(PathText(rig.values.settings.peakFitPath), peakFitDefaultPath);
  rig.files.Put("E:\\softest.exe", {});
  rig.desktop.dialogAnswer = "E:\\softest.exe";
  rig.dispatch.FindSpectraLabClick();
  EXPECT_STREQ(PathText(rig.values.settings.spectraLabPath), "E:\\softest.exe");
}

}  // namespace
}  // namespace sondral::testing
