/*
 * Checks SequenceGuard, which splits a Wait into slices passed to an injected sleep callback and
 * admits one SequenceScope at a time. A wait may let in another sequence depending on its
 * WaitOpenTo and the scope's SequenceKind. BeginClose makes the current and later waits return
 * false, refuses new scopes, and runs onIdle once the active scope has unwound.
 */
#include "handoff/sequence_guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace sondral {
namespace {

using ::testing::ElementsAre;

class SequenceGuardTest : public ::testing::Test {
 protected:
  std::vector<std::uint32_t> waits;
  std::function<void()> duringWait;
  // Every slice is recorded, and duringWait then runs, standing in for messages handled inside a
  // wait.
  SequenceGuard guard{[this](std::uint32_t ms) {
    waits.push_back(ms);
    if (duringWait) duringWait();
  }};
};

// 600 ms becomes 250 + 250 + 100, so slices are at most 250 ms; 60 ms fits in one slice.
TEST_F(SequenceGuardTest, WaitsInSlicesThatAddUpToTheWholeWait) {
  EXPECT_TRUE(guard.Wait(600));
  EXPECT_THAT(waits, ElementsAre(250u, 250u, 100u));
  waits.clear();
  EXPECT_TRUE(guard.Wait(60));
  EXPECT_THAT(waits, ElementsAre(60u));
}

// A second scope entered while the first is held is refused, and the guard stays busy.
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
    // The close arrives during the first slice, so a 3000 ms wait stops after one 250 ms slice and
    // returns false.
    duringWait = [&] { EXPECT_TRUE(guard.BeginClose()); };
    EXPECT_FALSE(guard.Wait(3000));
    EXPECT_THAT(waits, ElementsAre(250u));
    // Once closing, a later wait also reports false.
    EXPECT_FALSE(guard.Wait(60));
    // onIdle waits until the scope holding the guard ends, and then fires once.
    EXPECT_EQ(resumed, 0);
  }
  EXPECT_EQ(resumed, 1);
  SequenceScope after(guard);
  // After a close, no new sequence may begin, and a second close is not accepted.
  EXPECT_FALSE(after.Entered());
  EXPECT_FALSE(guard.BeginClose());
}

// One combination of the outer wait's openness and the inner sequence's kind, with whether the
// inner sequence must get in.
struct OpenWaitCase {
  const char* name;
  WaitOpenTo open;
  SequenceKind kind;
  bool enters;
};

void PrintTo(const OpenWaitCase& c, std::ostream* os) { *os << c.name; }

class OpenWaitTest : public SequenceGuardTest, public ::testing::WithParamInterface<OpenWaitCase> {};

// A sequence may run inside another's wait only when that wait lets its kind in; one at a time, and not inside
// its own waits; outside the wait the outer sequence holds the guard again.
TEST_P(OpenWaitTest, AWaitLetsInOnlyTheKindsItIsOpenTo) {
  SequenceScope outer(guard);
  ASSERT_TRUE(outer.Entered());
  // Records whether the inner scope got in.
  std::optional<bool> entered;
  // Records whether a third scope got in during the inner sequence's own wait, which must never
  // happen.
  std::optional<bool> third;
  duringWait = [&] {
    if (entered) {  // inside the inner sequence's own wait
      // Only the first attempt is recorded, since the Everything wait may run several callbacks.
      if (!third) third = SequenceScope(guard, SequenceKind::MessagesOnly).Entered();
      return;
    }
    SequenceScope inner(guard, GetParam().kind);
    entered = inner.Entered();
    if (*entered) {
      EXPECT_TRUE(guard.Wait(60, WaitOpenTo::Everything));
    }
  };
  // The outer sequence waits with the case's openness, and the callback tries to enter during it.
  EXPECT_TRUE(guard.Wait(60, GetParam().open));
  EXPECT_EQ(entered, GetParam().enters);
  if (GetParam().enters) {
    EXPECT_EQ(third, false);
  }
  // After the wait the outer sequence holds the guard again, so even a MessagesOnly scope is
  // refused.
  SequenceScope after(guard, SequenceKind::MessagesOnly);
  EXPECT_FALSE(after.Entered());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, OpenWaitTest,
    ::testing::Values(
        OpenWaitCase{"ClosedToInput", WaitOpenTo::Nothing, SequenceKind::Input, false},
        OpenWaitCase{"ClosedToMessages", WaitOpenTo::Nothing, SequenceKind::MessagesOnly, false},
        OpenWaitCase{"MessagesOnlyRefusesInput", WaitOpenTo::MessagesOnly, SequenceKind::Input, false},
        OpenWaitCase{"MessagesOnlyAdmitsMessages", WaitOpenTo::MessagesOnly, SequenceKind::MessagesOnly, true},
        OpenWaitCase{"EverythingAdmitsInput", WaitOpenTo::Everything, SequenceKind::Input, true},
        OpenWaitCase{"EverythingAdmitsMessages", WaitOpenTo::Everything, SequenceKind::MessagesOnly, true}),
    [](const ::testing::TestParamInfo<OpenWaitCase>& info) { return std::string(info.param.name); });

// An inner sequence admitted during a MessagesOnly wait leaves on its own, and the guard stays
// busy until the outer scope ends.
TEST_F(SequenceGuardTest, ASequenceLetInKeepsTheOuterBusyUntilTheOuterLeaves) {
  {
    SequenceScope outer(guard);
    duringWait = [&] {
      SequenceScope inner(guard, SequenceKind::MessagesOnly);
      EXPECT_TRUE(inner.Entered());
    };
    EXPECT_TRUE(guard.Wait(60, WaitOpenTo::MessagesOnly));
    EXPECT_TRUE(guard.Busy());
  }
  EXPECT_FALSE(guard.Busy());
}

}  // namespace
}  // namespace sondral
