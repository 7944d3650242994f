// The thread seam, the same tests on both of its sides: natively over the standard library, and under Wine over
// CreateThread, critical sections and events.
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sondral {
namespace {

TEST(Threads, EveryThreadRunsAndItsOwnersEndWaitsForIt) {
  constexpr int threadCount = 4;
  constexpr int rounds = 20000;
  Lock lock;
  long total = 0;  // guarded by lock; unguarded, increments from four threads get lost
  {
    std::vector<Thread> threads;
    for (int i = 0; i < threadCount; ++i) {
      std::optional<Thread> thread = Thread::Start([&] {
        for (int round = 0; round < rounds; ++round) {
          const LockHeld held(lock);
          ++total;
        }
      });
      ASSERT_TRUE(thread);
      threads.push_back(std::move(*thread));
    }
  }
  EXPECT_EQ(total, long{threadCount} * rounds);
}

// Two threads take turns through one lock and one signal: each waits for its turn, so every wake-up must arrive
// and none may be lost between a waiter's test and its sleep.
TEST(Threads, SignalWakesTheWaitersInTurn) {
  constexpr int turns = 2000;
  Lock lock;
  Signal changed;
  int turn = 0;  // even: the main thread's, odd: the other's
  std::vector<int> order;
  std::optional<Thread> other = Thread::Start([&] {
    const LockHeld held(lock);
    while (turn < turns) {
      if (turn % 2 == 0) {
        changed.Wait(lock);
        continue;
      }
      order.push_back(turn++);
      changed.NotifyAll();
    }
  });
  ASSERT_TRUE(other);
  {
    const LockHeld held(lock);
    while (turn < turns) {
      if (turn % 2 == 1) {
        changed.Wait(lock);
        continue;
      }
      order.push_back(turn++);
      changed.NotifyAll();
    }
  }
  other.reset();
  ASSERT_EQ(order.size(), std::size_t{turns});
  for (int i = 0; i < turns; ++i) EXPECT_EQ(order[i], i);
}

TEST(Threads, NotifyAllWakesEveryWaiter) {
  constexpr int waiterCount = 3;
  Lock lock;
  Signal changed;
  bool go = false;
  int waiting = 0;
  int woken = 0;
  std::vector<Thread> waiters;
  for (int i = 0; i < waiterCount; ++i) {
    std::optional<Thread> waiter = Thread::Start([&] {
      const LockHeld held(lock);
      ++waiting;
      changed.NotifyAll();
      while (!go) changed.Wait(lock);
      ++woken;
    });
    ASSERT_TRUE(waiter);
    waiters.push_back(std::move(*waiter));
  }
  {
    const LockHeld held(lock);
    while (waiting < waiterCount) changed.Wait(lock);
    go = true;
    changed.NotifyAll();
  }
  waiters.clear();
  EXPECT_EQ(woken, waiterCount);
}

}  // namespace
}  // namespace sondral
