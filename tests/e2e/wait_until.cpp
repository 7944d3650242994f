#include "tests/e2e/wait_until.h"

#include <algorithm>
#include <utility>

#include "tests/pictures/screenshot.h"

namespace sondral::e2e {
namespace {

// Short enough that a wait ends soon after its condition, long enough to leave the machine to the programs.
constexpr std::uint32_t lookIntervalMs = 20;
// Longer than Wine leaves a busy program's painting before it hands it to the screen.
constexpr DWORD settledMs = 150;

bool OneColour(const pictures::Picture& picture) {
  return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                     [&](std::uint32_t pixel) { return pixel == picture.pixels.front(); });
}

}  // namespace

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

bool WaitUntilPainted(HWND window, std::uint32_t timeoutMs) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  pictures::Picture last;
  DWORD unchangedSince = 0;
  return WaitUntil(
      [&] {
        pictures::Picture now = pictures::CaptureWindow(window);
        const DWORD at = ::GetTickCount();
        if (now.width != last.width || now.height != last.height || now.pixels != last.pixels) {
          last = std::move(now);
          unchangedSince = at;
          return false;
        }
        return at - unchangedSince >= settledMs && !OneColour(last);
      },
      timeoutMs);
}

}  // namespace sondral::e2e
