#pragma once
// Threads, a lock and a wake-up for the few places that use several processors (the XY file's workers).
// The release must load on Windows 95: the standard library's threads and locks are built there on kernel
// functions that system lacks, so program code takes them from here instead. On Windows they are CreateThread,
// critical sections and events; natively, the standard library's.
#include <functional>
#include <memory>
#include <optional>

namespace sondral {

// Mutual exclusion between the threads of this process. Not recursive.
class Lock {
 public:
  Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock();

  void Acquire();
  void Release();

 private:
  friend class Signal;
  struct State;
  std::unique_ptr<State> state_;
};

// Holds a lock for a scope.
class LockHeld {
 public:
  explicit LockHeld(Lock& lock) : lock_(lock) { lock_.Acquire(); }
  LockHeld(const LockHeld&) = delete;
  LockHeld& operator=(const LockHeld&) = delete;
  ~LockHeld() { lock_.Release(); }

 private:
  Lock& lock_;
};

// Lets go of a held lock for a scope (a long step that others may overlap) and takes it again at its end.
class LockReleased {
 public:
  explicit LockReleased(Lock& lock) : lock_(lock) { lock_.Release(); }
  LockReleased(const LockReleased&) = delete;
  LockReleased& operator=(const LockReleased&) = delete;
  ~LockReleased() { lock_.Acquire(); }

 private:
  Lock& lock_;
};

// Wakes the threads that wait for a change of the state a Lock guards.
class Signal {
 public:
  Signal();
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal();

  // With `lock` held: releases it, sleeps until NotifyAll, holds it again. May also return without a
  // NotifyAll, so callers test their condition in a loop.
  void Wait(Lock& lock);
  // With the lock held: every thread waiting at this moment wakes.
  void NotifyAll();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A thread running `body`; the owner's end waits for the body's end. The body must not throw.
class Thread {
 public:
  // Nothing when the system has no thread to give.
  [[nodiscard]] static std::optional<Thread> Start(std::function<void()> body);

  Thread(Thread&& other) noexcept;
  Thread& operator=(Thread&&) = delete;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();

 private:
  struct State;
  explicit Thread(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Processors this process may use; at least 1.
[[nodiscard]] unsigned ProcessorCount();

}  // namespace sondral
