/*
 * Checks that SessionMessages shows each message in a box until EndSession is called, then sends
 * every later one to the second output instead. No message reaches both.
 */
#include "ui/session_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/recording_message_boxes.h"

namespace sondral::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SessionMessages, ShowBoxesUntilTheSessionEndsThenOnlyTheOtherOutput) {
  RecordingMessageBoxes boxes;
  RecordingMessageBoxes debugOutput;
  // The same recording fake serves as both outputs, so each side's messages can be listed
  // separately.
  SessionMessages messages(boxes, debugOutput);
  messages.Show("Error Saving Configuration !");
  messages.EndSession();
  // Both messages sent after the end reach only the debug output, in the order sent.
  messages.Show("Error Writing Sample File !");
  messages.Show("The sound input stopped working; the recording was not kept.");
  EXPECT_THAT(boxes.shown, ElementsAre("Error Saving Configuration !"));
  EXPECT_THAT(debugOutput.shown, ElementsAre("Error Writing Sample File !",
                                             "The sound input stopped working; the recording was not kept."));
}

TEST(SessionMessages, NothingGoesToTheOtherOutputWhileTheSessionLasts) {
  RecordingMessageBoxes boxes;
  RecordingMessageBoxes debugOutput;
  SessionMessages messages(boxes, debugOutput);
  messages.Show("No sound input found.");
  EXPECT_THAT(boxes.shown, ElementsAre("No sound input found."));
  EXPECT_THAT(debugOutput.shown, IsEmpty());
}

}  // namespace
}  // namespace sondral::testing
