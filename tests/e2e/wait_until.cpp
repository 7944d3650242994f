#include "tests/e2e/wait_until.h"

#include <algorithm>

namespace sondral::e2e {
namespace {

// Short enough that a wait ends soon after its condition, long enough to leave the machine to the programs.
std::uint32_t lookIntervalMs = 20;

}  // namespace

void SetLookIntervalMs(std::uint32_t intervalMs) { lookIntervalMs = intervalMs; }

bool WaitUntil(const std::function<bool()>& condition, std::uint32_t timeoutMs, void (*pause)(std::uint32_t)) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (condition()) return true;
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    const auto step = static_cast<std::uint32_t>(std::min<DWORD>(lookIntervalMs, timeoutMs - elapsed));
    if (pause) {
      pause(step);
    } else {
      ::Sleep(step);
    }
  }
}

}  // namespace sondral::e2e
