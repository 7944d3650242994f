// WaitUntilPainted apart from WaitUntil: it needs the pictures library, which a driver without GoogleTest lacks.
#include <algorithm>
#include <utility>

#include "tests/e2e/wait_until.h"
#include "tests/pictures/screenshot.h"

namespace sondral::e2e {
namespace {

// Longer than Wine leaves a busy program's painting before it hands it to the screen.
constexpr DWORD settledMs = 150;

bool OneColour(const pictures::Picture& picture) {
  return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                     [&](std::uint32_t pixel) { return pixel == picture.pixels.front(); });
}

}  // namespace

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
