/*
 * Runs thread timers that have no window. SetEnabled starts or stops a system timer and records
 * its id in a map of running timers, and TimerProc looks the id up to call that object's callback.
 * The destructor stops the timer, so the object leaves the map before it goes.
 */
#include "wingui/timer.h"

#include <map>

#include "platform/win/callback_guard.h"

namespace sondral::win {
namespace {
// Thread timers carry no user data: the id finds the object (user-interface thread only).
std::map<UINT_PTR, Timer*>& Running() {
  static std::map<UINT_PTR, Timer*> running;
  return running;
}
}  // namespace

Timer::Timer(UINT intervalMs, std::function<void()> onTimer) : intervalMs_(intervalMs), onTimer_(std::move(onTimer)) {}

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (enabled) {
    id_ = ::SetTimer(nullptr, 0, intervalMs_, &Timer::TimerProc);
    // A failed SetTimer returns 0, which leaves the timer disabled and out of the map.
    if (id_ != 0) Running()[id_] = this;
  } else {
    ::KillTimer(nullptr, id_);
    Running().erase(id_);
    id_ = 0;
  }
}

void CALLBACK Timer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  Guarded([id] {
    const auto found = Running().find(id);
    if (found != Running().end() && found->second->onTimer_) found->second->onTimer_();
  });
}

}  // namespace sondral::win
