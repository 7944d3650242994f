/*
 * Checks that LocateProgram opens a file dialog set up for each ProgramSearch kind. It stores the
 * picked path only when the AnalysisRig file store holds that file, keeps the old path on a cancel
 * or a vanished file, and falls back to a short form for over-long picks. Each user route leads
 * into a search, either starting a program whose executable is missing or a Find menu item. Every
 * route must write only its own SettingsRecord field and start the picked file. A close that
 * arrives while the dialog is open must still keep the pick but start nothing.
 */
#include "handoff/program_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;

// Pairs a search kind with the four dialog strings it must show, compared character for character,
// so the Peak Fit filter's trailing semicolon is part of the expectation.
struct ProfileCase {
  ProgramSearch search;
  const char* fileName;
  const char* filter;
  const char* initialDirectory;
  const char* title;
};

class ProgramSearchTest : public ::testing::TestWithParam<ProfileCase> {
 protected:
  AnalysisRig rig;
  PathField path{};
  // Seeds a known old path so each test can tell whether the search overwrote or kept it;
  // ASSERT_TRUE in SetUp stops the test if the field refuses the text.
  void SetUp() override { ASSERT_TRUE(SetPathField(path, "C:\\Old\\program.exe")); }
};

TEST_P(ProgramSearchTest, ShowsTheSearchesOwnDialogAndStoresAnExistingPick) {
  const ProfileCase& c = GetParam();
  // The picked file has to exist in the rig's file store, since the second test shows a pick of a
  // file that is not there leaves the field unchanged.
  rig.files.Put("D:\\Tools\\picked.exe", {});
  rig.desktop.dialogAnswer = "D:\\Tools\\picked.exe";
  // One call must produce exactly one dialog request, whose four strings come from the search kind
  // alone.
  LocateProgram(c.search, rig.world, path);
  ASSERT_EQ(rig.desktop.dialogRequests.size(), 1u);
  const OpenFileRequest& shown = rig.desktop.dialogRequests[0];
  EXPECT_STREQ(shown.fileName, c.fileName);
  EXPECT_STREQ(shown.filter, c.filter);
  EXPECT_STREQ(shown.initialDirectory, c.initialDirectory);
  EXPECT_STREQ(shown.title, c.title);
  EXPECT_STREQ(PathText(path), "D:\\Tools\\picked.exe");
}

// The first call runs with the rig's default dialog answer, as the cancel case; the second answers
// with a path never put into the file store; neither changes the field, yet each shows its own
// dialog.
TEST_P(ProgramSearchTest, CancelOrAVanishedFileKeepsTheOldPath) {
  LocateProgram(GetParam().search, rig.world, path);
  rig.desktop.dialogAnswer = "D:\\gone.exe";
  LocateProgram(GetParam().search, rig.world, path);
  EXPECT_STREQ(PathText(path), "C:\\Old\\program.exe");
  EXPECT_EQ(rig.desktop.dialogRequests.size(), 2u);
}

// One case per search kind, so both tests run against SpectraLab, Table Curve 2D and Peak Fit.
INSTANTIATE_TEST_SUITE_P(Searches, ProgramSearchTest,
                         ::testing::Values(ProfileCase{ProgramSearch::SpectraLab, "softest.exe",
                                                       "SpectraLab|softest.exe", "c:\\Programs\\",
                                                       "Searching for SpectraLab"},
                                           ProfileCase{ProgramSearch::TableCurve, "tc*.exe", "Table Curve 2D|tc*.exe",
                                                       "c:\\Program Files\\", "Searching for Table Curve 2D"},
                                           ProfileCase{ProgramSearch::PeakFit, "pf*.exe", "Peak Fit|pf*.exe;",
                                                       "c:\\Program Files\\", "Searching for Peak Fit"}));

// Each way the user comes to a search, and the settings record's field its pick must land in.
struct PickCase {
  // Printed by PrintTo and used as the generated test name, so it must be a valid identifier.
  const char* name;
  // Drives one user route through the rig's dispatch.
  void (*act)(AnalysisRig& rig);
  // Null for the Find menu items, which search whether or not the default executable exists.
  const char* missingDefault;  // the executable that is not there, so starting the program searches first
  const char* title;
  // Pointer to member selecting which of the three path fields the pick belongs in.
  PathField SettingsRecord::*field;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickedPathTest : public ::testing::TestWithParam<PickCase> {
 protected:
  AnalysisRig rig;
};

TEST_P(PickedPathTest, LandsInItsOwnFieldOnlyAndIsWhatIsStarted) {
  const PickCase& c = GetParam();
  SettingsRecord& settings = rig.values.settings;
  // A copy taken before the action, so the untouched fields can be compared with their earlier
  // values.
  const SettingsRecord before = settings;
  // Erasing the default executable is what makes a start route search first; menu routes skip
  // this.
  if (c.missingDefault) rig.files.files.erase(c.missingDefault);
  rig.files.Put("D:\\Tools\\picked.exe", {});
  rig.desktop.dialogAnswer = "D:\\Tools\\picked.exe";
  c.act(rig);
  // Exactly one dialog, with the title of the search this route leads to.
  EXPECT_THAT(rig.desktop.Only({"dialog"}), ElementsAre(std::string("dialog ") + c.title));
  EXPECT_STREQ(PathText(settings.*c.field), "D:\\Tools\\picked.exe");
  // Walks all three path members and checks every one except the route's own field is unchanged.
  for (auto other : {&SettingsRecord::spectraLabPath, &SettingsRecord::tableCurvePath, &SettingsRecord::peakFitPath}) {
    if (other != c.field) {
      EXPECT_STREQ(PathText(settings.*other), PathText(before.*other));
    }
  }
  // Only start routes launch something, and what they launch must be the freshly picked file, not
  // the default.
  if (c.missingDefault) {
    EXPECT_THAT(rig.desktop.Only({"start"}), ElementsAre("start D:\\Tools\\picked.exe"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PickedPathTest,
    ::testing::Values(PickCase{"StartingSpectraLab",
                               [](AnalysisRig& rig) { rig.dispatch.SpectraLab().StartSpectraLab(); },
                               spectraLabDefaultPath, "Searching for SpectraLab", &SettingsRecord::spectraLabPath},
                      PickCase{"StartingTableCurve",
                               [](AnalysisRig& rig) { rig.dispatch.Fitting().StartFittingProgram(); },
                               tableCurveDefaultPath, "Searching for Table Curve 2D", &SettingsRecord::tableCurvePath},
                      PickCase{"StartingPeakFit",
                               [](AnalysisRig& rig) {
                                 // Choosing Peak Fit first makes the fitting start search for Peak
                                 // Fit and store into peakFitPath instead of tableCurvePath.
                                 rig.dispatch.PeakFitClick();
                                 rig.dispatch.Fitting().StartFittingProgram();
                               },
                               peakFitDefaultPath, "Searching for Peak Fit", &SettingsRecord::peakFitPath},
                      PickCase{"FindSpectraLabItem", [](AnalysisRig& rig) { rig.dispatch.FindSpectraLabClick(); },
                               nullptr, "Searching for SpectraLab", &SettingsRecord::spectraLabPath},
                      PickCase{"FindTableCurveItem", [](AnalysisRig& rig) { rig.dispatch.FindTableCurveClick(); },
                               nullptr, "Searching for Table Curve 2D", &SettingsRecord::tableCurvePath}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// A close while the dialog is up (its message loop runs the close) ends the sequence: the program that was looked
// for is not started afterwards, and no "Not Found" follows; the pick is still kept for the next time.
class CloseDuringSearchTest : public ::testing::TestWithParam<PickCase> {
 protected:
  AnalysisRig rig;
};

TEST_P(CloseDuringSearchTest, StartsNothing) {
  const PickCase& c = GetParam();
  rig.files.files.erase(c.missingDefault);
  rig.files.Put("D:\\Tools\\picked.exe", {});
  rig.desktop.dialogAnswer = "D:\\Tools\\picked.exe";
  // Runs while the dialog is open, as the dialog's message loop would; true means this close was
  // accepted as the first one.
  rig.desktop.onDialog = [this] { EXPECT_TRUE(rig.dispatch.BeginClose()); };
  c.act(rig);
  EXPECT_THAT(rig.desktop.Only({"dialog"}), ElementsAre(std::string("dialog ") + c.title));
  // None of these log kinds may appear after the dialog: no launch, no Not Found message, no
  // foreground, keystrokes or DDE connect.
  EXPECT_THAT(rig.desktop.Only({"start", "message", "foreground", "down", "connect"}), ::testing::IsEmpty());
  // The close ends the sequence but does not undo the pick already stored.
  EXPECT_STREQ(PathText(rig.values.settings.*c.field), "D:\\Tools\\picked.exe");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CloseDuringSearchTest,
    ::testing::Values(PickCase{"TimeSeriesButton", [](AnalysisRig& rig) { rig.dispatch.ShowTimeSeries(); },
                               spectraLabDefaultPath, "Searching for SpectraLab", &SettingsRecord::spectraLabPath},
                      PickCase{"FunctionButtonWithTableCurve", [](AnalysisRig& rig) { rig.dispatch.ShowFunction(); },
                               tableCurveDefaultPath, "Searching for Table Curve 2D", &SettingsRecord::tableCurvePath},
                      PickCase{"FunctionButtonWithPeakFit",
                               [](AnalysisRig& rig) {
                                 // As in the start route, choosing Peak Fit first routes the
                                 // Function button's search to Peak Fit.
                                 rig.dispatch.PeakFitClick();
                                 rig.dispatch.ShowFunction();
                               },
                               peakFitDefaultPath, "Searching for Peak Fit", &SettingsRecord::peakFitPath}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

class LongPickTest : public ::testing::Test {
 protected:
  AnalysisRig rig;
  // 3 + 130 + 7 = 140 characters, which these tests expect not to be stored as is.
  const std::string longPath = "D:\\" + std::string(130, 'x') + "\\tc.exe";
  void SetUp() override {
    rig.files.Put(longPath, {});
    rig.desktop.dialogAnswer = longPath;
  }
};

TEST_F(LongPickTest, TakesTheShortFormWhenItFits) {
  // Answers a short form only for the long pick, so the search must ask for it and store it
  // instead.
  rig.world.shortPath = [this](const std::string& path) -> std::optional<std::string> {
    if (path == longPath) return "D:\\XXXXXX~1\\tc.exe";
    return std::nullopt;
  };
  LocateProgram(ProgramSearch::TableCurve, rig.world, rig.values.settings.tableCurvePath);
  EXPECT_STREQ(PathText(rig.values.settings.tableCurvePath), "D:\\XXXXXX~1\\tc.exe");
  // A pick that fits in short form is taken silently.
  EXPECT_THAT(rig.desktop.Only({"message"}), ::testing::IsEmpty());
}

TEST_F(LongPickTest, KeepsTheOldPathAndSaysSoWhenNothingFits) {
  // Returns the path unchanged, so even the short form is still too long.
  rig.world.shortPath = [](const std::string& path) -> std::optional<std::string> { return path; };
  LocateProgram(ProgramSearch::TableCurve, rig.world, rig.values.settings.tableCurvePath);
  // The rig starts the field at the default path, so keeping the old path means it still equals
  // the default.
  EXPECT_STREQ(PathText(rig.values.settings.tableCurvePath), tableCurveDefaultPath);
  EXPECT_THAT(rig.desktop.Only({"message"}),
              ElementsAre("message The Chosen Path is Too Long !  The Previous Path is Kept."));
}

// Shows the Find menu writes by program, not by the chosen fitting program: with Peak Fit
// selected, Find Table Curve still writes tableCurvePath and leaves peakFitPath at its default.
TEST(ProgramSearchMenu, FindTableCurveWhilePeakFitIsChosenChangesOnlyTheTableCurvePath) {
  AnalysisRig rig;
  rig.dispatch.PeakFitClick();
  rig.files.Put("E:\\tc5.exe", {});
  rig.desktop.dialogAnswer = "E:\\tc5.exe";
  rig.dispatch.FindTableCurveClick();
  EXPECT_STREQ(PathText(rig.values.settings.tableCurvePath), "E:\\tc5.exe");
  EXPECT_STREQ(PathText(rig.values.settings.peakFitPath), peakFitDefaultPath);
  // A second pick through the SpectraLab item lands in spectraLabPath, independent of the earlier
  // one.
  rig.files.Put("E:\\softest.exe", {});
  rig.desktop.dialogAnswer = "E:\\softest.exe";
  rig.dispatch.FindSpectraLabClick();
  EXPECT_STREQ(PathText(rig.values.settings.spectraLabPath), "E:\\softest.exe");
}

}  // namespace
}  // namespace sondral::testing
