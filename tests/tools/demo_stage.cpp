// Stages the demo's picture after a run (scripts/run.sh): the stand-in analyser the run brought forward is moved
// to the screen's lower left, and Quick Look is opened from the bar's menu, as a user would, and placed below the
// bar. Prints what it
// did; exit code 1 when a step could not be done.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/constants.h"
#include "viewer/quick_look_texts.h"

namespace {

std::vector<HWND> TopLevelWindows(const std::function<bool(HWND)>& wanted) {
  struct Search {
    const std::function<bool(HWND)>* wanted;
    std::vector<HWND> found;
  } search{&wanted, {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (::IsWindowVisible(window) && (*s->wanted)(window)) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

std::string CaptionOf(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// The first window that shows up within the time, or nullptr.
HWND WaitForWindow(const std::function<bool(HWND)>& wanted, DWORD timeoutMs) {
  for (DWORD waited = 0; waited <= timeoutMs; waited += 100) {
    const std::vector<HWND> found = TopLevelWindows(wanted);
    if (!found.empty()) return found.front();
    ::Sleep(100);
  }
  return nullptr;
}

// The bar's leftmost child: its left grip, where the right button pops the menu up at the pointer.
HWND LeftGrip(HWND bar) {
  HWND grip = nullptr;
  LONG gripLeft = 0;
  for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(child, &r);
    if (!grip || r.left < gripLeft) {
      grip = child;
      gripLeft = r.left;
    }
  }
  return grip;
}

// Opens the bar's menu and presses these keys in it.
bool ChooseFromTheMenu(HWND bar, std::initializer_list<WPARAM> keys) {
  const HWND grip = LeftGrip(bar);
  if (!grip) return false;
  RECT r;
  ::GetWindowRect(grip, &r);
  ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::PostMessageA(grip, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 10));
  ::PostMessageA(grip, WM_RBUTTONUP, 0, MAKELPARAM(2, 10));
  const HWND menu = WaitForWindow([](HWND w) { return ClassOf(w) == "#32768"; }, 5000);
  if (!menu) return false;
  for (const WPARAM key : keys) {
    ::PostMessageA(menu, WM_KEYDOWN, key, 0);
    ::Sleep(100);
  }
  return true;
}

BOOL CALLBACK FindStartButton(HWND window, LPARAM found) {
  const std::string caption = CaptionOf(window);
  if (ClassOf(window) == "SondralSpeedButton" && (caption == "START" || caption == "Record")) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

bool WaitForCaption(HWND button, const char* caption, DWORD timeoutMs) {
  for (DWORD waited = 0; waited <= timeoutMs; waited += 100) {
    if (CaptionOf(button) == caption) return true;
    ::Sleep(100);
  }
  return false;
}

// "Sound Card" from the menu (from no selection Down selects "ReOrient", then "16 Bit", " 8  Bit", "Sound Card"),
// then Space, and the recording's end.
bool RecordFromTheSoundCard(HWND bar) {
  if (!ChooseFromTheMenu(bar, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})) return false;
  HWND start = nullptr;
  ::EnumChildWindows(bar, &FindStartButton, reinterpret_cast<LPARAM>(&start));
  if (!start) return false;
  ::Sleep(500);
  ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
  return WaitForCaption(start, "Record", 10000) && WaitForCaption(start, "START", 60000);
}

}  // namespace

int main(int argc, char** argv) {
  const bool soundCard = argc > 1 && std::strcmp(argv[1], "--sound-card") == 0;
  const HWND bar = WaitForWindow([](HWND w) { return ClassOf(w) == sondral::barWindowClass; }, 10000);
  if (!bar) {
    std::puts("no bar");
    return 1;
  }
  if (soundCard) {
    if (!RecordFromTheSoundCard(bar)) {
      std::puts("the sound card's recording did not run");
      return 1;
    }
    std::puts("recorded from the sound card");
  }
  // Moved, not minimised: without a window manager a minimised window stays on the screen, unpainted.
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  for (const HWND analyser : TopLevelWindows([](HWND w) { return ClassOf(w) == "Softest"; })) {
    ::SetWindowPos(analyser, HWND_BOTTOM, 0, screenHeight - 300, 480, 300, SWP_NOACTIVATE);
    std::puts("the stand-in analyser is moved to the lower left");
  }
  // From no selection Up selects the last item, "Exit"; then "About", then "Quick Look".
  if (!ChooseFromTheMenu(bar, {VK_UP, VK_UP, VK_UP, VK_RETURN})) {
    std::puts("the bar's menu did not open");
    return 1;
  }
  const HWND quickLook =
      WaitForWindow([](HWND w) { return CaptionOf(w).rfind(sondral::quickLookCaptionStart, 0) == 0; }, 10000);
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
