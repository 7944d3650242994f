#pragma once
// Waiting, within a bound, for what another program brings about: a window, a file, a log line, a picture.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace sondral::e2e {

// Looks at the condition until it holds or `timeoutMs` have passed; true when it held. It looks at once and then
// every few milliseconds, so a wait ends soon after its condition does, and a timeout of 0 is a single look.
// `pause` waits between looks: a test whose own thread has windows passes one that keeps its messages flowing.
bool WaitUntil(const std::function<bool()>& condition, std::uint32_t timeoutMs, void (*pause)(std::uint32_t) = nullptr);

// How often every later wait of this process looks (20 ms unless set). Under an emulator each look at another
// program's windows costs that program and the Wine server much of their time: looks there are spaced wider.
void SetLookIntervalMs(std::uint32_t intervalMs);

// True once the screen shows the window as it has painted it: the window first paints whatever it still owes
// (synchronously, even in another process), then the pictures of it must stay the same for a while and hold more
// than one colour. Under Wine a program's painting reaches the screen a little after it has painted.
bool WaitUntilPainted(HWND window, std::uint32_t timeoutMs = 5000);

}  // namespace sondral::e2e
