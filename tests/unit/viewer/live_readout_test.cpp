/*
 * Tests LiveReadoutText, which builds one status line from the trigger's mode, slope and level,
 * the tone's frequency, the range figures, the frame rate and the lost count. Sections are
 * separated by three spaces, and an absent trigger, frequency or figures section is left out.
 */
#include "viewer/live_readout.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

// Printed in order as Mean, RMS, Vpp, Min and Max. Mean gets five decimals and the others two.
const RangeFigures sweepFigures{0.01, 12.34, 45.67, -22.83, 22.84};

TEST(LiveReadoutLine, GivesTheTriggerTheTonesFrequencyTheFiguresAndTheFrames) {
  // The trigger level is in tenths of a percent, so 250 shows as 25.0 %. Frames per second are
  // rounded to whole numbers (30.2 shows as 30).
  const LiveReadout readout{LiveTrigger{TriggerMode::Normal, TriggerSlope::Rising, 250}, 1234.5, sweepFigures, 30.2, 0};
  EXPECT_EQ(LiveReadoutText(readout),
            "Normal Rising 25.0 %   f = 1234.5 Hz   Mean = 0.01000 %   RMS = 12.34 %   Vpp = 45.67 %   "
            "Min = -22.83 %   Max = 22.84 %   30 frames/s   lost 0");
}

TEST(LiveReadoutLine, LeavesOutWhatIsNotThere) {
  EXPECT_EQ(LiveReadoutText(
                {LiveTrigger{TriggerMode::Single, TriggerSlope::Falling, -5}, std::nullopt, std::nullopt, 17.6, 4410}),
            "Single Falling -0.5 %   18 frames/s   lost 4410");
  // A converter's rolling chart has no trigger.
  EXPECT_EQ(LiveReadoutText({std::nullopt, std::nullopt, sweepFigures, 5, 0}),
            "Mean = 0.01000 %   RMS = 12.34 %   Vpp = 45.67 %   Min = -22.83 %   Max = 22.84 %   5 frames/s   lost 0");
  // The frequency has one decimal, so 0.04 Hz shows as 0.0 Hz.
  EXPECT_EQ(LiveReadoutText({LiveTrigger{TriggerMode::Auto, TriggerSlope::Rising, 1000}, 0.04, std::nullopt, 0, 0}),
            "Auto Rising 100.0 %   f = 0.0 Hz   0 frames/s   lost 0");
}

}  // namespace
}  // namespace sondral
