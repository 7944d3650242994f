#include "ui/close_deferral.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/analysis_rig.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;

// The entry point's wiring with the real dispatch: a close during a run is the run's to bring again; before this,
// it also began the sequences' close, which refused the run's hand-off and follow-up without a word.
TEST(DeferClose, DuringARunTheHandOffStillRuns) {
  AnalysisRig rig;
  bool runInProgress = true;
  int runDeferrals = 0;
  const auto runDefers = [&] {
    if (runInProgress) ++runDeferrals;
    return runInProgress ? RunAtClose::GoesOn : RunAtClose::NoRun;
  };
  const auto sequenceUnwinds = [&] { return rig.dispatch.BeginClose(); };
  EXPECT_TRUE(DeferClose(runDefers, sequenceUnwinds));
  EXPECT_EQ(runDeferrals, 1);
  EXPECT_FALSE(rig.dispatch.Guard().Closing());
  rig.dispatch.PostRun(AnalysisMode::Visual, RunSample{});
  EXPECT_EQ(rig.desktop.Count("execute [Run]"), 0u);
  EXPECT_THAT(rig.desktop.Only({"connect", "execute"}),
              ElementsAre("connect Softest/Data", "execute [Mode Post Processing]", "execute [Trigger Off]",
                          "execute [File Open C:\\TEMP\\Sondral.wav]"));
  // The run has ended and brings the close again: now it goes through.
  runInProgress = false;
  EXPECT_FALSE(DeferClose(runDefers, sequenceUnwinds));
  EXPECT_TRUE(rig.dispatch.Guard().Closing());
}

TEST(DeferClose, DuringAViewButtonsSequenceItsWaitsEnd) {
  AnalysisRig rig;
  rig.RunSpectraLab();
  rig.OpenPlot(timeSeriesPlotClass, timeSeriesPlotTitle);
  rig.dispatch.ShowTimeSeries();
  std::vector<bool> deferred;
  rig.desktop.onDelay = [&](std::uint64_t) {
    deferred.push_back(DeferClose([] { return RunAtClose::NoRun; }, [&] { return rig.dispatch.BeginClose(); }));
  };
  rig.dispatch.ShowSelectedAnalysis();
  EXPECT_THAT(deferred, ElementsAre(true));
  EXPECT_EQ(rig.desktop.Count("clipboard"), 0u);
}

// A close while a recording is prepared (here in the pre-run step's wait for SpectraLab to come up): the waits end
// at once, nothing more is sent, and the close waits for the run to say it has ended, even once the sequence has
// unwound.
TEST(DeferClose, DuringARecordingsPreparationTheSequencesWaitsEndToo) {
  AnalysisRig rig;
  rig.desktop.comeUpMs = 5000;
  std::vector<bool> deferred;
  rig.desktop.onDelay = [&](std::uint64_t) {
    if (deferred.empty()) {
      deferred.push_back(DeferClose([] { return RunAtClose::EndsEarly; }, [&] { return rig.dispatch.BeginClose(); }));
    }
  };
  rig.dispatch.PreRun(AnalysisMode::Visual);
  EXPECT_THAT(deferred, ElementsAre(true));
  EXPECT_TRUE(rig.dispatch.Guard().Closing());
  EXPECT_EQ(rig.desktop.Only({"delay"}).size(), 1u) << "the wait ended at its first slice";
  EXPECT_THAT(rig.desktop.Only({"start"}),
              ElementsAre(std::string("start ") + spectraLabDefaultPath, "start abandoned"));
  EXPECT_THAT(rig.desktop.Only({"down", "foreground", "connect"}), ::testing::IsEmpty());
  EXPECT_TRUE(DeferClose([] { return RunAtClose::EndsEarly; }, [&] { return rig.dispatch.BeginClose(); }));
}

TEST(DeferClose, NothingInProgressClosesAtOnce) {
  EXPECT_FALSE(DeferClose([] { return RunAtClose::NoRun; }, [] { return false; }));
  EXPECT_FALSE(DeferClose(nullptr, nullptr));
}

}  // namespace
}  // namespace sondral::testing
