/*
 * Checks DelayRemainingMs against a table of start, now and length values, some of which wrap the
 * 32-bit tick count. Checks PumpDelay against a fake pump whose waits advance a simulated clock.
 */
#include "platform/delay.h"

#include <gtest/gtest.h>

namespace sondral {
namespace {

struct DelayCase {
  std::uint32_t start, now, ms, remaining;
};

class DelayRemaining : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayRemaining, EndsOnceMoreThanTheTimeHasPassedAcrossTheWrap) {
  const DelayCase& c = GetParam();
  EXPECT_EQ(DelayRemainingMs(c.start, c.now, c.ms), c.remaining);
}

// The remaining time works out to ms + 1 - (now - start) in unsigned arithmetic, so a delay ends
// only once more than ms have passed. With start 0xFFFFFFF0 and now 5, the elapsed time is 16 + 5
// = 21, which leaves 3001 - 21 = 2980; a zero-length delay still waits one tick.
INSTANTIATE_TEST_SUITE_P(Table, DelayRemaining,
                         ::testing::Values(DelayCase{1000, 1000, 10, 11}, DelayCase{1000, 1010, 10, 1},
                                           DelayCase{1000, 1011, 10, 0}, DelayCase{1000, 5000, 10, 0},
                                           DelayCase{0xFFFFFFF0u, 0xFFFFFFF5u, 3000, 2996},
                                           DelayCase{0xFFFFFFF0u, 0x00000005u, 3000, 2980},
                                           DelayCase{0xFFFFFFF0u, 3000, 3000, 0}, DelayCase{5, 5, 0, 1},
                                           DelayCase{5, 6, 0, 0}));

}  // namespace
}  // namespace sondral

namespace sondral {
namespace {

// A message queue on a made-up tick count: each wait sleeps its whole timeout unless a message comes first.
class FakeMessagePump : public MessagePump {
 public:
  std::uint32_t tick = 0;
  std::uint32_t messageEveryMs = 0;  // 0: no messages arrive
  int processed = 0;
  int waits = 0;

  std::uint32_t TickCountMs() override { return tick; }
  void ProcessMessages() override { ++processed; }
  void WaitForMessage(std::uint32_t timeoutMs) override {
    ++waits;
    // A wait advances the clock by the message interval when that is shorter than the timeout, and
    // by the whole timeout otherwise.
    tick += messageEveryMs != 0 && messageEveryMs < timeoutMs ? messageEveryMs : timeoutMs;
  }
};

TEST(PumpDelay, SleepsOnceWhenNoMessageComesAndEndsJustPastTheTime) {
  FakeMessagePump pump;
  pump.tick = 5000;
  PumpDelay(pump, 3000);
  EXPECT_EQ(pump.waits, 1);
  // Starting at 5000, the one wait sleeps the 3001 ms still remaining and lands at 8001, with two
  // rounds of message processing.
  EXPECT_EQ(pump.tick, 8001u);
  EXPECT_EQ(pump.processed, 2);
}

TEST(PumpDelay, ProcessesEveryMessageThatWakesIt) {
  FakeMessagePump pump;
  pump.messageEveryMs = 200;
  PumpDelay(pump, 1000);
  EXPECT_EQ(pump.tick, 1001u);
  // Five 200 ms wake-ups reach 1000 with 1 ms still left, and a sixth wait of 1 ms ends at 1001.
  EXPECT_EQ(pump.waits, 6);
  EXPECT_EQ(pump.processed, 7);
}

TEST(PumpDelay, EndsAcrossTheTickCountWrap) {
  FakeMessagePump pump;
  pump.tick = 0xFFFFFF00u;
  pump.messageEveryMs = 100;
  PumpDelay(pump, 3000);
  EXPECT_EQ(pump.tick, 0xFFFFFF00u + 3001u);
  // Thirty 100 ms wake-ups pass 3000 ms across the wrap, and a 31st wait covers the last
  // millisecond.
  EXPECT_EQ(pump.waits, 31);
}

TEST(PumpDelay, AZeroDelayStillProcessesTheWaitingMessages) {
  FakeMessagePump pump;
  PumpDelay(pump, 0);
  EXPECT_GE(pump.processed, 1);
  EXPECT_LE(pump.waits, 1);
}

}  // namespace
}  // namespace sondral
