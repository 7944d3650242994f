// Stages the demo's picture after a run (scripts/run.sh): the stand-in analyser the run brought forward is moved
// to the screen's lower left, and Quick Look is opened from the bar's menu, as a user would, and placed below the
// bar. With --sound-card it first chooses "Sound Card" from the menu and records with Space. Prints what it did;
// exit code 1 when a step could not be done. It reads and drives the windows as the end-to-end tests do.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "app/constants.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"
#include "ui/win/quick_look_form.h"

namespace {

using namespace sondral::e2e;

HWND WaitForBar() {
  HWND bar = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> bars = TopLevelWindows(sondral::barWindowClass, sondral::barWindowCaption);
        bar = bars.empty() ? nullptr : bars.front();
        return bar != nullptr;
      },
      10000);
  return bar;
}

// The bar's leftmost child: its left grip, where the right button pops the menu up at the pointer.
HWND LeftGrip(HWND bar) {
  const std::vector<ControlInfo> children = DirectChildren(bar);
  const auto leftmost = std::min_element(children.begin(), children.end(),
                                         [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
  return leftmost == children.end() ? nullptr : leftmost->hwnd;
}

// Opens the bar's menu and presses these keys in it.
bool ChooseFromTheMenu(HWND bar, DWORD processId, std::initializer_list<WPARAM> keys) {
  const HWND grip = LeftGrip(bar);
  if (!grip) return false;
  RECT r;
  ::GetWindowRect(grip, &r);
  ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::PostMessageA(grip, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 10));
  ::PostMessageA(grip, WM_RBUTTONUP, 0, MAKELPARAM(2, 10));
  const HWND menu = WaitForWindowOf(processId, "#32768", 5000);
  if (!menu) return false;
  ::Sleep(200);  // the menu's window comes before its loop takes keys, and nothing says when the loop runs
  for (const WPARAM key : keys) {
    ::PostMessageA(menu, WM_KEYDOWN, key, 0);
    ::Sleep(100);
  }
  return true;
}

// "Sound Card" from the menu (from no selection Down selects "ReOrient", then "16 Bit", " 8  Bit", "Sound Card").
// A key that reaches the menu before its loop runs is lost, and another source is chosen: the rate field says
// which (the card's rates, not the converters' 23166 or 830000), and the choice is made again.
bool ChooseTheSoundCard(HWND bar, DWORD processId) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!ChooseFromTheMenu(bar, processId, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})) return false;
    if (WaitUntil([bar] { return ControlText(bar, "Edit", 3, 1) == "44100"; }, 2000)) return true;
  }
  return false;
}

// The sound card, then Space, and the recording's end.
bool RecordFromTheSoundCard(HWND bar, DWORD processId) {
  if (!ChooseTheSoundCard(bar, processId)) return false;
  const HWND start = PanelControlCaptioned(bar, "START");
  if (!start) return false;
  ::Sleep(500);
  ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
  return WaitUntil([start] { return WindowText(start) == "Record"; }, 10000) &&
         WaitUntil([start] { return WindowText(start) == "START"; }, 60000);
}

}  // namespace

int main(int argc, char** argv) {
  const bool soundCard = argc > 1 && std::strcmp(argv[1], "--sound-card") == 0;
  const HWND bar = WaitForBar();
  if (!bar) {
    std::puts("no bar");
    return 1;
  }
  DWORD processId = 0;
  ::GetWindowThreadProcessId(bar, &processId);
  if (soundCard) {
    if (!RecordFromTheSoundCard(bar, processId)) {
      std::puts("the sound card's recording did not run");
      return 1;
    }
    std::puts("recorded from the sound card");
  }
  // Moved, not minimised: without a window manager a minimised window stays on the screen, unpainted.
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  for (const HWND analyser : TopLevelWindows("Softest", nullptr)) {
    ::SetWindowPos(analyser, HWND_BOTTOM, 0, screenHeight - 300, 480, 300, SWP_NOACTIVATE);
    std::puts("the stand-in analyser is moved to the lower left");
  }
  // From no selection Up selects the last item, "Exit"; then "About", then "Quick Look".
  if (!ChooseFromTheMenu(bar, processId, {VK_UP, VK_UP, VK_UP, VK_RETURN})) {
    std::puts("the bar's menu did not open");
    return 1;
  }
  const HWND quickLook = WaitForWindowOf(processId, sondral::quickLookClassName, 10000);
  if (!quickLook) {
    std::puts("Quick Look did not open");
    return 1;
  }
  RECT barRect, lookRect;
  ::GetWindowRect(bar, &barRect);
  ::GetWindowRect(quickLook, &lookRect);
  const int width = lookRect.right - lookRect.left;
  const int left = std::max(0, static_cast<int>((barRect.left + barRect.right) / 2) - width / 2);
  ::SetWindowPos(quickLook, HWND_TOP, left, barRect.bottom + 12, 0, 0, SWP_NOSIZE);
  // The pointer away from the bar, so no hint shows in the picture.
  ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, screenHeight - 1);
  std::puts("Quick Look shows the sample below the bar");
  return 0;
}
