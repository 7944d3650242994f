/*
 * Tests SequenceGuard against a recording sleeper. Waits run in slices of at most 250 ms, and only
 * one SequenceScope is entered at a time. BeginClose cuts the current wait short and makes later
 * waits fail. It also runs onIdle once the open scope has unwound, and it keeps new sequences out.
 */
#include "analysis/sequence_guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace sondral {
namespace {

using ::testing::ElementsAre;

class SequenceGuardTest : public ::testing::Test {
 protected:
  std::vector<std::uint32_t> waits;
  std::function<void()> duringWait;
  // The sleeper records each slice and runs duringWait, so a test can act in the middle of a wait.
  SequenceGuard guard{[this](std::uint32_t ms) {
    waits.push_back(ms);
    if (duringWait) duringWait();
  }};
};

TEST_F(SequenceGuardTest, WaitsInSlicesThatAddUpToTheWholeWait) {
  EXPECT_TRUE(guard.Wait(600));
  EXPECT_THAT(waits, ElementsAre(250u, 250u, 100u));
  waits.clear();
  EXPECT_TRUE(guard.Wait(60));
  EXPECT_THAT(waits, ElementsAre(60u));
}

TEST_F(SequenceGuardTest, OneSequenceAtATime) {
  SequenceScope outer(guard);
  ASSERT_TRUE(outer.Entered());
  SequenceScope inner(guard);
  EXPECT_FALSE(inner.Entered());
  EXPECT_TRUE(guard.Busy());
}

TEST_F(SequenceGuardTest, AClosePutsAnEndToTheWaitAndResumesWhenTheSequenceHasUnwound) {
  int resumed = 0;
  guard.onIdle = [&] { ++resumed; };
  {
    SequenceScope scope(guard);
    duringWait = [&] { EXPECT_TRUE(guard.BeginClose()); };
    EXPECT_FALSE(guard.Wait(3000));
    EXPECT_THAT(waits, ElementsAre(250u));
    // While closing, the wait returns false without sleeping; a sleep would run duringWait, whose
    // second BeginClose returns false.
    EXPECT_FALSE(guard.Wait(60));
    EXPECT_EQ(resumed, 0);
  }
  EXPECT_EQ(resumed, 1);
  SequenceScope after(guard);
  EXPECT_FALSE(after.Entered());
  EXPECT_FALSE(guard.BeginClose());
}

}  // namespace
}  // namespace sondral
