// The thread seam natively: the standard library's threads, for the tests and benchmarks of the logic.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/threads.h"

namespace sondral {

struct Lock::State {
  std::mutex mutex;
};

Lock::Lock() : state_(std::make_unique<State>()) {}
Lock::~Lock() = default;
void Lock::Acquire() { state_->mutex.lock(); }
void Lock::Release() { state_->mutex.unlock(); }

struct Signal::State {
  std::condition_variable changed;
};

Signal::Signal() : state_(std::make_unique<State>()) {}
Signal::~Signal() = default;

void Signal::Wait(Lock& lock) {
  // adopt_lock wraps the mutex the caller already holds without locking it again.
  std::unique_lock held(lock.state_->mutex, std::adopt_lock);
  // There is no predicate: a spurious wakeup also returns, so callers recheck their condition.
  state_->changed.wait(held);
  // Otherwise the unique_lock's destructor would unlock the mutex here.
  held.release();  // the caller still holds it
}

void Signal::NotifyAll() { state_->changed.notify_all(); }

struct Thread::State {
  std::thread thread;
};

std::optional<Thread> Thread::Start(std::function<void()> body) {
  auto state = std::make_unique<State>();
  try {
    // A thread that cannot start throws system_error, which becomes an empty result.
    state->thread = std::thread(std::move(body));
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  return Thread(std::move(state));
}

Thread::Thread(std::unique_ptr<State> state) : state_(std::move(state)) {}
Thread::Thread(Thread&& other) noexcept = default;

Thread::~Thread() {
  // A moved-from Thread has no state; the owner's destruction blocks until the body returns.
  if (state_) state_->thread.join();
}

// hardware_concurrency may answer 0 when unknown.
unsigned ProcessorCount() { return std::max(std::thread::hardware_concurrency(), 1u); }

}  // namespace sondral
