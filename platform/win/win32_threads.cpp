// The thread seam on Windows: only calls that Windows 95 has (no condition variables, no slim locks).
#include <windows.h>

#include <utility>

#include "platform/threads.h"

namespace sondral {

struct Lock::State {
  CRITICAL_SECTION section;
};

Lock::Lock() : state_(std::make_unique<State>()) { ::InitializeCriticalSection(&state_->section); }
Lock::~Lock() { ::DeleteCriticalSection(&state_->section); }
void Lock::Acquire() { ::EnterCriticalSection(&state_->section); }
void Lock::Release() { ::LeaveCriticalSection(&state_->section); }

namespace {

// One waiting thread: an event of its own, listed while it waits.
struct Waiter {
  HANDLE event = nullptr;
  Waiter* next = nullptr;
};

}  // namespace

// Each wait has its own event, so a NotifyAll wakes exactly the threads waiting then and none that comes later
// can take another's wake-up (which a shared semaphore would allow).
struct Signal::State {
  Waiter* first = nullptr;
};

Signal::Signal() : state_(std::make_unique<State>()) {}
Signal::~Signal() = default;

void Signal::Wait(Lock& lock) {
  Waiter self;
  self.event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!self.event) {
    // No event to be had: a short sleep is a spurious wake-up, which callers allow for.
    const LockReleased released(lock);
    ::Sleep(1);
    return;
  }
  self.next = state_->first;
  state_->first = &self;
  {
    const LockReleased released(lock);
    ::WaitForSingleObject(self.event, INFINITE);
  }
  ::CloseHandle(self.event);
}

void Signal::NotifyAll() {
  for (Waiter* waiter = std::exchange(state_->first, nullptr); waiter;) {
    Waiter* const next = waiter->next;
    ::SetEvent(waiter->event);  // the waiter may end its wait as soon as this returns
    waiter = next;
  }
}

struct Thread::State {
  std::function<void()> body;
  HANDLE thread = nullptr;
};

namespace {

DWORD WINAPI RunBody(LPVOID state) {
  static_cast<std::function<void()>*>(state)->operator()();
  return 0;
}

}  // namespace

// CreateThread rather than the C runtime's own: msvcrt.dll frees a thread's runtime data when the thread ends.
std::optional<Thread> Thread::Start(std::function<void()> body) {
  auto state = std::make_unique<State>();
  state->body = std::move(body);
  DWORD id = 0;  // Windows 95 refuses a null id pointer
  state->thread = ::CreateThread(nullptr, 0, &RunBody, &state->body, 0, &id);
  if (!state->thread) return std::nullopt;
  return Thread(std::move(state));
}

Thread::Thread(std::unique_ptr<State> state) : state_(std::move(state)) {}
Thread::Thread(Thread&& other) noexcept = default;

Thread::~Thread() {
  if (!state_) return;
  ::WaitForSingleObject(state_->thread, INFINITE);
  ::CloseHandle(state_->thread);
}

unsigned ProcessorCount() {
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

}  // namespace sondral
