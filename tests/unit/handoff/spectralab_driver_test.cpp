/*
 * Checks SpectraLabDriver against AnalysisRig's desktop, whose log records window finds, launches,
 * keystrokes, mouse actions, delays and DDE connect, execute and answer events. The driver starts
 * SpectraLab and dismisses its About box, opens or shows the Time Series and Spectrum plots, and
 * tracks the current view. It sends copy keystrokes guarded by foreground, pointer and close
 * checks. It also hands a sample over as a DDE command sequence, clamping the FFT size at 65536
 * and waiting for answers up to a 20 s silence bound. Many expectations compare the whole log in
 * order, so extra or reordered events fail them.
 */
#include "handoff/spectralab_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SpectraLabDriverTest : public ::testing::Test {
 protected:
  AnalysisRig rig;
  // A reference into the rig's dispatcher, so the driver shares the rig's windows, settings and
  // guard.
  SpectraLabDriver& driver = rig.dispatch.SpectraLab();
};

TEST_F(SpectraLabDriverTest, FirstVisualPressStartsSpectraLabAndAsksForThePlot) {
  // Makes a launch create SpectraLab's main window along with its About box.
  rig.SpectraLabStartsOnLaunch();
  driver.ShowTimeSeries();
  // No window is found, so the default path is started, the About box is closed by pressing OK,
  // and the window is raised and maximized; the plot child does not exist yet, so Alt+V then T
  // asks for it.
  EXPECT_THAT(rig.desktop.log,
              ElementsAre("find Softest/*", std::string("start ") + spectraLabDefaultPath, "find */About SpectraLab",
                          "child About SpectraLab Button/*", "press OK", "find Softest/*", "foreground SpectraLab",
                          "maximize SpectraLab", "child SpectraLab MDIClient/*",
                          "child MDIClient TimeSeriesPlotClass/Time Series", "down Alt", "down V", "up V", "up Alt",
                          "down T", "up T"));
  // Asking for the plot does not make it the current view, and the About box is gone.
  EXPECT_EQ(rig.values.currentView, CurrentView::None);
  EXPECT_EQ(rig.desktop.FindTopLevel(nullptr, spectraLabAboutTitle), noWindow);

  rig.ClearLog();
  // On the second press the plot exists, so no start or keys occur; it is maximized and raised and
  // becomes current.
  driver.ShowTimeSeries();
  EXPECT_THAT(
      rig.desktop.log,
      ElementsAre("find Softest/*", "foreground SpectraLab", "maximize SpectraLab", "child SpectraLab MDIClient/*",
                  "child MDIClient TimeSeriesPlotClass/Time Series", "maximize Time Series", "foreground Time Series"));
  EXPECT_EQ(rig.values.currentView, CurrentView::TimeSeries);
}

TEST_F(SpectraLabDriverTest, SpectrumUsesItsOwnClassTitleAndKey) {
  rig.RunSpectraLab();
  driver.ShowSpectrum();
  // Only keeps log entries starting with the given prefixes; Spectrum uses SpectraPlotClass, title
  // Spectrum and Alt+V then S.
  EXPECT_THAT(rig.desktop.Only({"child MDIClient", "down", "up"}),
              ElementsAre("child MDIClient SpectraPlotClass/Spectrum", "down Alt", "down V", "up V", "up Alt", "down S",
                          "up S"));
  // The second call finds the plot the first one asked for, makes it current and gives the driver
  // its handle.
  driver.ShowSpectrum();
  EXPECT_EQ(rig.values.currentView, CurrentView::Spectrum);
  EXPECT_NE(driver.SpectrumWnd(), noWindow);
}

TEST_F(SpectraLabDriverTest, AHiddenPlotIsShownButDoesNotBecomeTheCurrentView) {
  rig.RunSpectraLab();
  // An open but hidden plot is made visible yet is not raised or made current.
  rig.desktop.Find(rig.OpenPlot(timeSeriesPlotClass, timeSeriesPlotTitle))->visible = false;
  driver.ShowTimeSeries();
  EXPECT_EQ(rig.values.currentView, CurrentView::None);
  EXPECT_EQ(rig.desktop.Count("foreground Time Series"), 0u);
}

TEST_F(SpectraLabDriverTest, MissingExecutableOpensTheSearchAndThenReportsNotFound) {
  rig.files.files.erase(spectraLabDefaultPath);
  // A failed launch plus the hook that logs "sample offered" lets the test see what follows Not
  // Found.
  rig.desktop.launchSucceeds = false;
  rig.world.programMissing = [this] { rig.desktop.log.push_back("sample offered"); };
  driver.ShowTimeSeries();
  ASSERT_EQ(rig.desktop.dialogRequests.size(), 1u);
  EXPECT_STREQ(rig.desktop.dialogRequests[0].fileName, "softest.exe");
  EXPECT_STREQ(rig.desktop.dialogRequests[0].initialDirectory, "c:\\Programs\\");
  // The search comes first; its answer gives nothing usable, so the default path is started,
  // fails, and the Not Found message precedes the offer.
  EXPECT_THAT(rig.desktop.Only({"dialog", "start", "message", "sample", "foreground", "down"}),
              ElementsAre("dialog Searching for SpectraLab", std::string("start ") + spectraLabDefaultPath,
                          "message File  SOFTEST.EXE  Not Found !", "sample offered"));
  EXPECT_EQ(driver.SpectraLabWnd(), noWindow);
}

TEST_F(SpectraLabDriverTest, RunningSpectraLabIsNeitherSearchedForNorStarted) {
  // With a window already found, the missing file does not matter: the only event is the find.
  rig.files.files.erase(spectraLabDefaultPath);
  rig.RunSpectraLab();
  driver.StartSpectraLab();
  EXPECT_THAT(rig.desktop.log, ElementsAre("find Softest/*"));
  EXPECT_EQ(driver.SpectraLabWnd(), rig.spectraLab);
}

// Opens both plots and shows each one so the driver holds both window handles, then clears the log
// so each test sees only its own sequence.
class CopyViewDataTest : public SpectraLabDriverTest {
 protected:
  void SetUp() override {
    rig.RunSpectraLab();
    rig.OpenPlot(timeSeriesPlotClass, timeSeriesPlotTitle);
    rig.OpenPlot(spectrumPlotClass, spectrumPlotTitle);
    driver.ShowTimeSeries();
    driver.ShowSpectrum();
    rig.ClearLog();
  }
  CurrentView copied = CurrentView::None;
};

TEST_F(CopyViewDataTest, TimeSeriesCopySequence) {
  rig.values.currentView = CurrentView::TimeSeries;
  EXPECT_TRUE(driver.CopyViewData(copied));
  EXPECT_EQ(copied, CurrentView::TimeSeries);
  // Time Series: raise, pointer to 400,300, Alt+E then A, right click, a 60 ms pause, three Down
  // and Enter, then a left click at the same point.
  EXPECT_THAT(rig.desktop.Only({"foreground", "cursor", "down", "up", "left", "right", "delay"}),
              ElementsAre("foreground Time Series", "cursor 400,300", "down Alt", "down E", "up E", "up Alt", "down A",
                          "up A", "right-down", "right-up", "delay 60", "down Down", "up Down", "down Down", "up Down",
                          "down Down", "up Down", "down Enter", "up Enter", "cursor 400,300", "left-down", "left-up"));
}

TEST_F(CopyViewDataTest, SpectrumCopySequence) {
  rig.values.currentView = CurrentView::Spectrum;
  EXPECT_TRUE(driver.CopyViewData(copied));
  EXPECT_EQ(copied, CurrentView::Spectrum);
  EXPECT_THAT(
      rig.desktop.Only({"foreground", "cursor", "down", "up", "left", "right", "delay"}),
      ElementsAre("foreground Spectrum", "cursor 400,300", "right-down", "right-up", "delay 60", "down C", "up C"));
}

TEST_F(CopyViewDataTest, NoSpectraLabViewSendsNothing) {
  // Any view that is not a SpectraLab plot returns false before touching the desktop.
  for (CurrentView view : {CurrentView::None, CurrentView::Fitting}) {
    rig.values.currentView = view;
    EXPECT_FALSE(driver.CopyViewData(copied));
  }
  EXPECT_THAT(rig.desktop.log, IsEmpty());
}

TEST_F(CopyViewDataTest, PointerOverAnotherProgramSendsNothing) {
  // A barProcess window under the pointer stops the sequence before any key or mouse event.
  rig.desktop.underPointer = rig.desktop.Add(noWindow, barWindowClass, barWindowCaption, true, barProcess);
  rig.values.currentView = CurrentView::Spectrum;
  EXPECT_FALSE(driver.CopyViewData(copied));
  EXPECT_THAT(rig.desktop.Only({"down", "up", "left", "right"}), IsEmpty());
}

TEST_F(CopyViewDataTest, RefusedForegroundOrPointerMoveSendsNothing) {
  rig.values.currentView = CurrentView::Spectrum;
  // First a refused foreground, then a pointer that will not move; each returns false before any
  // input is sent.
  rig.desktop.refuseForeground.insert(driver.SpectrumWnd());
  EXPECT_FALSE(driver.CopyViewData(copied));
  rig.desktop.refuseForeground.clear();
  rig.desktop.cursorMoves = false;
  EXPECT_FALSE(driver.CopyViewData(copied));
  EXPECT_THAT(rig.desktop.Only({"down", "up", "left", "right"}), IsEmpty());
}

TEST_F(CopyViewDataTest, CloseDuringThePauseSendsNoMoreKeys) {
  rig.values.currentView = CurrentView::TimeSeries;
  // A close during the 60 ms pause ends the sequence: nothing after "delay 60" is sent.
  rig.desktop.onDelay = [this](std::uint64_t) { (void)rig.dispatch.BeginClose(); };
  EXPECT_FALSE(driver.CopyViewData(copied));
  EXPECT_THAT(
      rig.desktop.Only({"down", "up", "left", "right", "delay"}),
      ElementsAre("down Alt", "down E", "up E", "up Alt", "down A", "up A", "right-down", "right-up", "delay 60"));
}

TEST_F(SpectraLabDriverTest, VisualSampleSendsExactlyThreeCommands) {
  rig.RunSpectraLab();
  driver.SendSampleToSpectraLab(false, 65536);
  EXPECT_THAT(rig.desktop.log, ElementsAre("connect Softest/Data", "execute [Mode Post Processing]",
                                           "execute [Trigger Off]", "execute [File Open C:\\TEMP\\Sondral.wav]"));
  // A visual sample sends exactly the mode, trigger and file-open commands.
  EXPECT_TRUE(rig.desktop.Connected());  // the run closes it at its end
}

// A requested sample size and the command it must produce; 100000 is clamped to 65536.
struct FftCase {
  std::int32_t sampleSize;
  const char* command;
};

class FftLengthTest : public SpectraLabDriverTest, public ::testing::WithParamInterface<FftCase> {};

TEST_P(FftLengthTest, SpectralSampleClicksThenSendsTheFftLengthAndRun) {
  rig.RunSpectraLab();
  driver.StartSpectraLab();
  // The click at 110,90 is only sent with SpectraLab in front, so the test makes sure of that
  // first.
  ASSERT_TRUE(rig.desktop.SetForeground(rig.spectraLab));
  rig.ClearLog();
  driver.SendSampleToSpectraLab(true, GetParam().sampleSize);
  EXPECT_THAT(rig.desktop.log,
              ElementsAre("connect Softest/Data", "execute [Mode Post Processing]", "execute [Trigger Off]",
                          "execute [File Open C:\\TEMP\\Sondral.wav]", "cursor 110,90", "left-down", "left-up",
                          std::string("execute ") + GetParam().command, "execute [Run]"));
}

INSTANTIATE_TEST_SUITE_P(Lengths, FftLengthTest,
                         ::testing::Values(FftCase{1000, "[FFT SIze 1000]"}, FftCase{65536, "[FFT SIze 65536]"},
                                           FftCase{100000, "[FFT SIze 65536]"}));

TEST_F(SpectraLabDriverTest, FftClickIsSkippedOverOurBarButTheCommandsGoOn) {
  rig.RunSpectraLab();
  driver.StartSpectraLab();
  // A bar window under the pointer drops only the click; the FFT size and Run commands are still
  // sent.
  rig.desktop.underPointer = rig.desktop.Add(noWindow, barWindowClass, barWindowCaption, true, barProcess);
  driver.SendSampleToSpectraLab(true, 1000);
  EXPECT_THAT(rig.desktop.Only({"left", "execute [FFT", "execute [Run]"}),
              ElementsAre("execute [FFT SIze 1000]", "execute [Run]"));
}

TEST_F(SpectraLabDriverTest, NoServerSkipsTheCommandsSilently) {
  // When the server does not answer the connect, each call logs the attempt and nothing else, with
  // no message.
  rig.desktop.ddeServerAnswers = false;
  driver.SendSampleToSpectraLab(true, 1000);
  driver.RerunSpectralAnalysis();
  EXPECT_THAT(rig.desktop.log, ElementsAre("connect Softest/Data", "connect Softest/Data"));
}

// Rerun sends all four commands, waits for every answer and closes its own conversation.
TEST_F(SpectraLabDriverTest, RerunSendsFourCommandsAwaitsTheirAnswersAndCloses) {
  rig.desktop.ddeAnswerMs = 100;
  driver.RerunSpectralAnalysis();
  EXPECT_THAT(rig.desktop.Only({"connect", "execute", "answered", "disconnect"}),
              ElementsAre("connect Softest/Data", "execute [Mode Post Processing]", "execute [Trigger Off]",
                          "execute [Rewind]", "execute [Run]", "answered [Mode Post Processing]",
                          "answered [Trigger Off]", "answered [Rewind]", "answered [Run]", "disconnect"));
}

TEST_F(SpectraLabDriverTest, ANewConversationClosesTheOpenOneFirst) {
  driver.SendSampleToSpectraLab(false, 1000);
  rig.ClearLog();
  driver.SendSampleToSpectraLab(false, 1000);
  // A still-open conversation is disconnected before the new connect.
  EXPECT_THAT(rig.desktop.Only({"connect", "disconnect"}), ElementsAre("disconnect", "connect Softest/Data"));
}

// A server that takes 2 s over each command (a large file to read): every command reaches it in order, the click
// only once the file-open command has been answered, and the sample's commands are all answered before the
// hand-off returns, with no message.
TEST_F(SpectraLabDriverTest, ASlowServerGetsEveryCommandInOrderAndTheClickAfterTheFileIsOpen) {
  rig.RunSpectraLab();
  driver.StartSpectraLab();
  ASSERT_TRUE(rig.desktop.SetForeground(rig.spectraLab));
  rig.desktop.ddeAnswerMs = 2000;
  rig.ClearLog();
  driver.SendSampleToSpectraLab(true, 100000);
  // The left click comes only after the file-open answer, and the FFT and Run commands follow it.
  EXPECT_THAT(rig.desktop.Only({"execute", "answered", "left-down", "message"}),
              ElementsAre("execute [Mode Post Processing]", "execute [Trigger Off]",
                          "execute [File Open C:\\TEMP\\Sondral.wav]", "answered [Mode Post Processing]",
                          "answered [Trigger Off]", "answered [File Open C:\\TEMP\\Sondral.wav]", "left-down",
                          "execute [FFT SIze 65536]", "execute [Run]", "answered [FFT SIze 65536]", "answered [Run]"));
  // No command is still unanswered when the hand-off returns.
  EXPECT_EQ(rig.desktop.Outstanding(), 0u);
  EXPECT_EQ(rig.desktop.nowMs, 10000u);  // five answers, 2 s each, looked for every 50 ms
  EXPECT_TRUE(rig.desktop.Connected());
}

// The bound is on silence, not on the whole: a server that answers a command every 19.95 s is waited for.
TEST_F(SpectraLabDriverTest, AServerSlowerThanTheOldDrainBoundIsStillWaitedFor) {
  // 20000 - 50 = 19950 ms per answer, one poll short of the bound, so each answer arrives in time.
  rig.desktop.ddeAnswerMs = ddeAnswerTimeoutMs - ddeAnswerPollMs;
  driver.SendSampleToSpectraLab(false, 1000);
  EXPECT_EQ(rig.desktop.Count("answered [File Open C:\\TEMP\\Sondral.wav]"), 1u);
  EXPECT_THAT(rig.desktop.Only({"message"}), IsEmpty());
}

TEST_F(SpectraLabDriverTest, AHungServerIsGivenUpAfterTheBoundWithAMessage) {
  rig.RunSpectraLab();
  driver.StartSpectraLab();
  rig.desktop.ddeServerHangs = true;
  rig.ClearLog();
  driver.SendSampleToSpectraLab(true, 1000);
  // The file-open answer never comes, so the wait ends exactly at the bound, and no click or FFT
  // command is sent.
  EXPECT_EQ(rig.desktop.nowMs, ddeAnswerTimeoutMs);
  EXPECT_THAT(rig.desktop.Only({"execute", "left", "message"}),
              ElementsAre("execute [Mode Post Processing]", "execute [Trigger Off]",
                          "execute [File Open C:\\TEMP\\Sondral.wav]",
                          "message SpectraLab did not answer for 20 seconds: the sample was not fully handed over."));
  // The conversation left open after the give-up is closed on request.
  driver.CloseConversation();
  EXPECT_EQ(rig.desktop.log.back(), "disconnect");
}

TEST_F(SpectraLabDriverTest, AClosingProgramStopsAwaitingAnswersWithoutAMessage) {
  rig.desktop.ddeServerHangs = true;
  rig.desktop.onDelay = [this](std::uint64_t) { (void)rig.dispatch.BeginClose(); };
  driver.SendSampleToSpectraLab(true, 1000);
  // The close during the first 50 ms poll ends the wait after that one delay, with no message,
  // click or FFT command.
  EXPECT_EQ(rig.desktop.Count("delay 50"), 1u);
  EXPECT_THAT(rig.desktop.Only({"message", "left", "execute [FFT"}), IsEmpty());
}

TEST_F(SpectraLabDriverTest, ClosingAConversationThatIsNotOpenDoesNothing) {
  // Nothing is logged, so no disconnect is sent without a connection.
  driver.CloseConversation();
  EXPECT_THAT(rig.desktop.log, IsEmpty());
}

// Sizes up to 65536 pass unchanged, larger ones are clamped, and the command text is kept exactly
// as written, "SIze" included.
TEST(FftSizeCommand, KeepsTheCommandsSpellingAndLimit) {
  EXPECT_EQ(FftSizeCommand(32), "[FFT SIze 32]");
  EXPECT_EQ(FftSizeCommand(65537), "[FFT SIze 65536]");
  EXPECT_EQ(FftSizeCommand(16777216), "[FFT SIze 65536]");
}

}  // namespace
}  // namespace sondral::testing
