#pragma once
// What the peers share: their log ("<executable>.log" beside it, closed after every line so a test can read it
// at any moment), the hang switch and window-class registration.
#include <windows.h>

#include <string>

namespace sondral::peers {

// Registers a window class of the peer with the arrow cursor and the given background colour index.
void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, int backgroundColour);

void Log(const std::string& line);
std::string ExecutablePath();
// True when the environment asks the peer to stop answering (SONDRAL_PEER_HANG=1).
bool HangRequested();

}  // namespace sondral::peers
