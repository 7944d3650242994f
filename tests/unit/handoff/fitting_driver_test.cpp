/*
 * Tests run FittingDriver, taken from the rig's dispatch, against the fake desktop. They cover
 * finding or starting TableCurve and PeakFit, reporting a missing program, and replaying the file
 * load: closing review windows, Ctrl+I, filling the Read XY Data dialogs, then Ctrl+U and Graph
 * Start. They check that each dialog wait is polled in 60 ms steps up to a fixed bound and stops
 * early when Fitting is unchecked. Further tests pin down ClipboardToFitting's retry and
 * acceptance rules, the description written for each view, and the helpers TextWithinBlock and
 * DataAfterHeading.
 */
#include "handoff/fitting_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char datPath[] = "C:\\TEMP\\Sondral.dat";

class FittingDriverTest : public ::testing::Test {
 protected:
  AnalysisRig rig;
  // A reference into the rig's dispatch, so driver calls and dispatch clicks share one state.
  FittingDriver& driver = rig.dispatch.Fitting();

  // Clearing the log after ShowTableCurve leaves only the actions of the call under test.
  WindowId RunAndShowTableCurve() {
    const WindowId window = rig.RunFittingProgram("TableCurve 2D v5");
    driver.ShowTableCurve();
    rig.ClearLog();
    return window;
  }
  std::vector<std::string> Actions() const {
    return rig.desktop.Only({"close", "cursor", "maximize", "foreground", "down", "up", "settext", "press", "message"});
  }
};

// Both v4 and v5 windows exist and v5 is chosen and brought forward, so v5's title is tried before
// v4's.
TEST_F(FittingDriverTest, ShowTableCurveTriesTheTitlesInOrderAndTheFirstFoundWins) {
  rig.RunFittingProgram("TableCurve 2D v4");
  const WindowId v5 = rig.RunFittingProgram("TableCurve 2D v5");
  driver.ShowTableCurve();
  EXPECT_EQ(driver.TableCurveWnd(), v5);
  EXPECT_THAT(rig.desktop.Only({"maximize", "foreground"}),
              ElementsAre("maximize TableCurve 2D v5", "foreground TableCurve 2D v5"));
  EXPECT_EQ(rig.values.currentView, CurrentView::Fitting);
}

TEST_F(FittingDriverTest, ShowPeakFitSearchesOnlyPeakFit) {
  rig.values.fittingChoice = FittingChoice::PeakFit;
  rig.RunFittingProgram("TableCurve 2D v5");
  rig.RunFittingProgram(peakFitTitle);
  driver.ShowPeakFit();
  // Both lookups are for the PeakFit title, never a TableCurve one, and with the window found no
  // start is attempted.
  EXPECT_THAT(rig.desktop.Only({"find", "start"}), ElementsAre("find */PeakFit v4", "find */PeakFit v4"));
  EXPECT_EQ(rig.values.currentView, CurrentView::Fitting);
}

// With no PeakFit executable and a failing launch, a search dialog comes first, then the start
// attempt, the not-found message and the world's programMissing hook, in that order. Nothing is
// maximized and the view stays None.
TEST_F(FittingDriverTest, MissingPeakFitIsSearchedForStartedAndReported) {
  rig.values.fittingChoice = FittingChoice::PeakFit;
  rig.files.files.erase(peakFitDefaultPath);
  rig.desktop.launchSucceeds = false;
  rig.world.programMissing = [this] { rig.desktop.log.push_back("sample offered"); };
  driver.ShowPeakFit();
  EXPECT_THAT(rig.desktop.Only({"dialog", "start", "message", "sample", "maximize"}),
              ElementsAre("dialog Searching for Peak Fit", std::string("start ") + peakFitDefaultPath,
                          "message File  PF.EXE  Not Found !", "sample offered"));
  EXPECT_EQ(rig.values.currentView, CurrentView::None);
}

TEST_F(FittingDriverTest, MissingTableCurveIsReportedWithItsOwnText) {
  rig.desktop.launchSucceeds = false;
  rig.world.programMissing = [this] { rig.desktop.log.push_back("sample offered"); };
  driver.ShowTableCurve();
  EXPECT_THAT(rig.desktop.Only({"dialog", "start", "message", "sample"}),
              ElementsAre(std::string("start ") + tableCurveDefaultPath, "message File  TC2D*.EXE  Not Found !",
                          "sample offered"));
  // TableCurve shows no search dialog but looks up the v4 title three times around its failed
  // start.
  EXPECT_EQ(rig.desktop.Count("find */TableCurve 2D v4"), 3u);  // locating pass, before and after the start
}

TEST_F(FittingDriverTest, FitDataFileReplaysTheWholeSequence) {
  RunAndShowTableCurve();
  for (const char* title : {dataSmoothingTitle, sectionDataTitle, reviewCurveFitTitle, viewXyDataTitle}) {
    rig.desktop.Add(noWindow, "Review", title, true, fittingProcess);
  }
  rig.desktop.Add(noWindow, owlWindowClass, owlSpectrumTitle, true, fittingProcess);
  driver.FitDataFile(datPath);
  EXPECT_THAT(Actions(), ElementsAre("cursor 400,0", "close Review Curve-Fit", "close View XY Data", "close Spectrum",
                                     "close Section Data", "close Data Smoothing", "maximize TableCurve 2D v5",
                                     "foreground TableCurve 2D v5", "down Ctrl", "down I", "up I", "up Ctrl",
                                     std::string("settext Edit ") + datPath, "press &Open", "press OK",
                                     "foreground TableCurve 2D v5", "down Ctrl", "down U", "up U", "up Ctrl",
                                     "press &Graph Start"));
  EXPECT_EQ(rig.values.currentView, CurrentView::Fitting);
}

TEST_F(FittingDriverTest, TheFiveReviewWindowsAreLookedUpBeforeAnyIsClosed) {
  RunAndShowTableCurve();
  driver.FitDataFile(datPath);
  // The first six log entries show all five lookups happen before the first close.
  const std::vector<std::string> head(rig.desktop.log.begin(), rig.desktop.log.begin() + 6);
  EXPECT_THAT(head, ElementsAre("find */Review Curve-Fit", "find */View XY Data", "find */Section Data",
                                "find */Data Smoothing", "find OwlWindow/Spectrum", "cursor 400,0"));
}

TEST_F(FittingDriverTest, TheRussianOpenButtonWinsOverOpen) {
  RunAndShowTableCurve();
  rig.openCaption = openButtonCaptionRussian;
  // On Ctrl+I's key-up, an "&Open" button is also added to the Read XY Data dialog, so both
  // captions exist and the preference between them is tested.
  rig.desktop.onKeyUp = [this, inner = rig.desktop.onKeyUp](std::uint8_t key) {
    inner(key);
    if (key == 'I') {
      const WindowId dialog = rig.desktop.FindTopLevel(nullptr, readXyDataTitle);
      rig.desktop.Add(dialog, buttonClass, openButtonCaption, true, fittingProcess);
    }
  };
  driver.FitDataFile(datPath);
  EXPECT_THAT(rig.desktop.Only({"press &"}), Contains(std::string("press ") + openButtonCaptionRussian));
  EXPECT_THAT(rig.desktop.Only({"press &"}), Not(Contains("press &Open")));
}

TEST(OutsidePrograms, RussianCaptionIsWindows1251) {
  // Compares the constant byte for byte, so the caption sent to the dialog does not depend on
  // source encoding.
  EXPECT_EQ(std::string(openButtonCaptionRussian), std::string("\x26\xCE\xF2\xEA\xF0\xFB\xF2\xFC"));
}

TEST_F(FittingDriverTest, MissingDialogsArePolledToTheirLimitsAndNoChildIsSearchedWithoutThem) {
  RunAndShowTableCurve();
  rig.fileDialogOpens = false;
  // Unchecking Fitting ends the sequence before the automated-fitting wait, so only the two dialog
  // waits add to the counts.
  rig.bar.SetMenuChecked(MenuItem::Fitting, false);
  driver.FitDataFile(datPath);
  // Read XY Data is polled 10 times and the description dialog 20 times, each poll followed by one
  // 60 ms delay: 30 in all. No child control is searched and nothing is typed or pressed.
  EXPECT_EQ(rig.desktop.Count("find */Read XY Data From File"), 10u);
  EXPECT_EQ(rig.desktop.Count("find */Data Description and Variable Names"), 20u);
  EXPECT_EQ(rig.desktop.Count("delay 60"), 30u);
  EXPECT_THAT(rig.desktop.Only({"child", "settext", "press"}), IsEmpty());
}

// With no fitting window found, FitDataFile stops before any key, activation or view change.
TEST_F(FittingDriverTest, NoFittingWindowStopsBeforeAnyKey) {
  driver.FitDataFile(datPath);
  EXPECT_THAT(rig.desktop.Only({"down", "maximize", "foreground"}), IsEmpty());
  EXPECT_EQ(rig.values.currentView, CurrentView::None);
}

TEST_F(FittingDriverTest, FittingUncheckedStopsAfterTheDescriptionDialog) {
  RunAndShowTableCurve();
  rig.bar.SetMenuChecked(MenuItem::Fitting, false);
  driver.FitDataFile(datPath);
  // The last action is OK in the description dialog: no Ctrl+U and no reminder.
  EXPECT_EQ(Actions().back(), "press OK");
  EXPECT_EQ(rig.desktop.Count("down U"), 0u);
  EXPECT_THAT(rig.desktop.Only({"message"}), IsEmpty());
}

TEST_F(FittingDriverTest, AutomatedFittingThatNeverOpensEndsWithTheReminderAfter250Polls) {
  RunAndShowTableCurve();
  rig.automatedFittingOpens = false;
  driver.FitDataFile(datPath);
  // 250 polls with a 60 ms delay each, about 15000 ms, then the install reminder is the final
  // entry.
  EXPECT_EQ(rig.desktop.Count("find */TableCurve 2D Automated Fitting"), 250u);
  EXPECT_EQ(rig.desktop.Count("delay 60"), 250u);
  EXPECT_EQ(rig.desktop.log.back(), "message Don't forget to Install User-Defined Functions");
}

TEST_F(FittingDriverTest, GraphStartIsPressedAfterThe250thPollEvenWhenNeverVisible) {
  RunAndShowTableCurve();
  rig.graphStartVisible = false;
  driver.FitDataFile(datPath);
  // The Graph Start button exists but stays hidden: it is looked up 250 times, then pressed
  // anyway.
  EXPECT_EQ(rig.desktop.Count("child TableCurve 2D Automated Fitting Button/&Graph Start"), 250u);
  EXPECT_EQ(rig.desktop.Count("delay 60"), 250u);
  EXPECT_EQ(rig.desktop.log.back(), "press &Graph Start");
}

TEST_F(FittingDriverTest, GraphStartBecomingVisibleIsPressedAtOnce) {
  RunAndShowTableCurve();
  rig.graphStartVisible = false;
  rig.desktop.onDelay = [this](std::uint64_t) {
    const WindowId dialog = rig.desktop.FindTopLevel(nullptr, automatedFittingTitle);
    // The button turns visible once the fake clock passes 300 ms, so it is pressed after only a
    // few polls.
    if (dialog != noWindow && rig.desktop.nowMs >= 300) {
      rig.desktop.Find(rig.desktop.FindChild(dialog, buttonClass, graphStartCaption))->visible = true;
    }
  };
  driver.FitDataFile(datPath);
  EXPECT_EQ(rig.desktop.log.back(), "press &Graph Start");
  EXPECT_LT(rig.desktop.Count("delay 60"), 10u);
}

TEST_F(FittingDriverTest, UncheckingFittingDuringAWaitEndsIt) {
  RunAndShowTableCurve();
  rig.automatedFittingOpens = false;
  // FittingClick toggles Fitting off at the first delay, so the wait stops after one poll and no
  // reminder follows.
  rig.desktop.onDelay = [this](std::uint64_t) { rig.dispatch.FittingClick(); };
  driver.FitDataFile(datPath);
  EXPECT_EQ(rig.desktop.Count("find */TableCurve 2D Automated Fitting"), 1u);
  EXPECT_THAT(rig.desktop.Only({"message"}), IsEmpty());
}

TEST_F(FittingDriverTest, PeakFitIsDrivenWithTheSameDialogs) {
  rig.values.fittingChoice = FittingChoice::PeakFit;
  rig.RunFittingProgram(peakFitTitle);
  driver.ShowPeakFit();
  driver.FitDataFile(datPath);
  EXPECT_EQ(rig.desktop.log.back(), "press &Graph Start");
  EXPECT_EQ(rig.desktop.Count("foreground PeakFit v4"), 3u);
}

std::string FileText(AnalysisRig& rig) {
  // at throws if the data file was never written, so a missing write fails the test instead of
  // reading garbage.
  const std::vector<std::uint8_t>& bytes = rig.files.files.at(datPath);
  return std::string(bytes.begin(), bytes.end());
}

struct ClipboardCase {
  const char* text;
  bool accepted;
};

class ClipboardRulesTest : public FittingDriverTest, public ::testing::WithParamInterface<ClipboardCase> {};

// Everything up to and including the first '\n' is dropped, and at least two characters must
// remain. "heading\nX" is refused, while "heading\nXY" is written as "XY". A refused text leaves
// the old file and shows the message, and with view None no load is attempted.
TEST_P(ClipboardRulesTest, TheHeadingIsDroppedAndAtLeastTwoCharactersMustFollow) {
  rig.files.Put(datPath, {'o', 'l', 'd'});
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, GetParam().text});
  driver.ClipboardToFitting(CurrentView::None);
  if (GetParam().accepted) {
    const std::string text = GetParam().text;
    EXPECT_EQ(FileText(rig), text.substr(text.find('\n') + 1));
    EXPECT_THAT(rig.desktop.Only({"message"}), IsEmpty());
  } else {
    EXPECT_EQ(FileText(rig), "old");
    EXPECT_THAT(rig.desktop.Only({"message", "find"}), ElementsAre("message You Should Select Some Data!"));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardRulesTest,
                         ::testing::Values(ClipboardCase{"one line only", false}, ClipboardCase{"", false},
                                           ClipboardCase{"heading\n", false}, ClipboardCase{"heading\nX", false},
                                           ClipboardCase{"heading\nXY", true},
                                           ClipboardCase{"heading\r\n1 2\r\n3 4\r\n", true}));

TEST_F(FittingDriverTest, SpectrumDataIsWrittenUnderTheSpectrumDescriptionAndLoaded) {
  RunAndShowTableCurve();
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Freq\tdB\r\n0 -40.5\r\n10.5 -3\r\n"});
  driver.ClipboardToFitting(CurrentView::Spectrum);
  // The three Spectrum description lines come first, then the data after one leading space,
  // keeping its CRLF. The path is then typed once to load the file.
  EXPECT_EQ(FileText(rig), "Spectrum\r\nFrequency (Hz)\r\nRelative Amplitude ( dB )\r\n 0 -40.5\r\n10.5 -3\r\n");
  EXPECT_THAT(rig.desktop.Only({"settext"}), ElementsAre(std::string("settext Edit ") + datPath));
}

TEST_F(FittingDriverTest, TimeSeriesDataIsWrittenUnderTheTimeSeriesDescription) {
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "Time\n0 1\n"});
  driver.ClipboardToFitting(CurrentView::TimeSeries);
  // The Time Series description is used, and the data keeps its bare '\n' endings unchanged.
  EXPECT_EQ(FileText(rig), "Original Sample\r\nTime (milliseconds)\r\nPercent Full Scale ( % )\r\n 0 1\n");
}

TEST_F(FittingDriverTest, ABusyClipboardIsTriedAgainForABoundedTime) {
  for (int i = 0; i < 3; ++i) rig.desktop.clipboardReads.push_back({ClipboardStatus::Busy, ""});
  rig.desktop.clipboardReads.push_back({ClipboardStatus::Text, "h\n1 2\n"});
  driver.ClipboardToFitting(CurrentView::None);
  // Three busy reads cost three 100 ms delays before the text is taken.
  EXPECT_EQ(FileText(rig), "1 2\n");
  EXPECT_EQ(rig.desktop.Count("delay 100"), 3u);

  rig.ClearLog();
  for (int i = 0; i < 50; ++i) rig.desktop.clipboardReads.push_back({ClipboardStatus::Busy, ""});
  driver.ClipboardToFitting(CurrentView::None);
  // Fifty busy reads are cut off at 10 attempts with 9 delays, none after the last, and then the
  // select-data message is shown.
  EXPECT_EQ(rig.desktop.Count("clipboard"), 10u);
  EXPECT_EQ(rig.desktop.Count("delay 100"), 9u);
  EXPECT_THAT(rig.desktop.Only({"message"}), ElementsAre("message You Should Select Some Data!"));
}

TEST(ClipboardBlock, TextStopsAtTheNulOrTheEndOfTheBlock) {
  const char terminated[] = {'a', 'b', '\0', 'c'};
  const char unterminated[] = {'a', 'b', 'c'};
  // A NUL ends the text early; without one the whole block is used. A null pointer gives an empty
  // string whatever the size.
  EXPECT_EQ(TextWithinBlock(terminated, sizeof terminated), "ab");
  EXPECT_EQ(TextWithinBlock(unterminated, sizeof unterminated), "abc");
  EXPECT_EQ(TextWithinBlock(nullptr, 10), "");
}

TEST(DataAfterHeading, CountsTheCharactersAfterTheFirstLineFeed) {
  EXPECT_EQ(DataAfterHeading("a\nb\nc"), std::optional<std::string>("b\nc"));
  // Nothing follows the line feed in "a\r\n", so it is refused. "\n\r\n" leaves "\r\n", two
  // characters, and is accepted.
  EXPECT_EQ(DataAfterHeading("a\r\n"), std::nullopt);
  EXPECT_EQ(DataAfterHeading("\n\r\n"), std::optional<std::string>("\r\n"));
}

}  // namespace
}  // namespace sondral::testing
