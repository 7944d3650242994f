/*
 * Drives the pointer and keyboard through SendInput, one event per call. PointerTo glides the
 * pointer in three absolute moves and then pins it with SetCursorPos. The click helpers first move
 * the pointer, then send a left button down and up where it rests.
 */
#include "tests/e2e/real_input.h"

namespace sondral::e2e {
namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

void SendKey(WORD virtualKey, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

// Absolute pointer coordinates run from 0 to 65535 across the primary screen.
LONG Normalised(LONG value, int screenSize) {
  // The product is taken in 64 bits because value times 65536 passes the LONG range once value
  // reaches 32768. For example, with a width of 1920 and a value of 960: (62914560 + 960) / 1920 =
  // 32768, the middle of the range.
  return static_cast<LONG>((value * 65536LL + screenSize / 2) / screenSize);
}

}  // namespace

void PointerTo(POINT screen) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  POINT from{};
  ::GetCursorPos(&from);
  constexpr int steps = 3;
  for (int i = 1; i <= steps; ++i) {
    // Each step covers a third of the distance, and the last step lands on the target. Moving from
    // 100 to 400 gives 200, 300 and 400.
    const LONG x = from.x + (screen.x - from.x) * i / steps;
    const LONG y = from.y + (screen.y - from.y) * i / steps;
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(x, width), Normalised(y, height));
    ::Sleep(15);
  }
  ::SetCursorPos(screen.x, screen.y);  // exactly there, whatever the scaling rounded
}

POINT ScreenPointOf(HWND window, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(window, &p);
  return p;
}

void PressButton(DWORD downFlag) { SendMouse(downFlag); }
void ReleaseButton(DWORD upFlag) { SendMouse(upFlag); }

void ClickLeftAt(POINT screen) {
  PointerTo(screen);
  PressButton(MOUSEEVENTF_LEFTDOWN);
  ReleaseButton(MOUSEEVENTF_LEFTUP);
}

void DoubleClickLeftAt(POINT screen) {
  PointerTo(screen);
  // The two down-and-up pairs go out back to back at one point, with no pause between them.
  for (int i = 0; i < 2; ++i) {
    PressButton(MOUSEEVENTF_LEFTDOWN);
    ReleaseButton(MOUSEEVENTF_LEFTUP);
  }
}

void PressKey(WORD virtualKey) {
  SendKey(virtualKey, 0);
  SendKey(virtualKey, KEYEVENTF_KEYUP);
}

}  // namespace sondral::e2e
