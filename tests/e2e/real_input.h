#pragma once
// Input as a user gives it: the pointer moved and the buttons and keys pressed through the system's input queue
// (SendInput), so it reaches whatever window lies under the pointer or has the focus, and a disabled window takes
// none of it. Posted messages would reach any window, disabled or not.
#include <windows.h>

namespace sondral::e2e {

// Moves the pointer to a screen point in a few steps, so the window under it hears a movement.
void PointerTo(POINT screen);
// A point of a window's client area on the screen.
POINT ScreenPointOf(HWND window, int x, int y);

// MOUSEEVENTF_LEFTDOWN, ... : one button going down or up where the pointer is.
void PressButton(DWORD downFlag);
void ReleaseButton(DWORD upFlag);
void ClickLeftAt(POINT screen);
void DoubleClickLeftAt(POINT screen);
void PressKey(WORD virtualKey);

}  // namespace sondral::e2e
