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
    return runInProgress;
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
    deferred.push_back(DeferClose([] { return false; }, [&] { return rig.dispatch.BeginClose(); }));
  };
  rig.dispatch.ShowSelectedAnalysis();
  EXPECT_THAT(deferred, ElementsAre(true));
  EXPECT_EQ(rig.desktop.Count("clipboard"), 0u);
}

TEST(DeferClose, NothingInProgressClosesAtOnce) {
  EXPECT_FALSE(DeferClose([] { return false; }, [] { return false; }));
  EXPECT_FALSE(DeferClose(nullptr, nullptr));
}

}  // namespace
}  // namespace sondral::testing
