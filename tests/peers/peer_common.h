#pragma once
// What the peers share: their log ("<executable>.log" beside it, closed after every line so a test can read it
// at any moment, and the same lines with the tick count at which each was written in "<executable>.times.log"),
// the switches that make them behave like slow or hung programs, and window-class registration.
#include <windows.h>

#include <cstdint>
#include <string>

namespace sondral::peers {

// Registers a window class of the peer with the arrow cursor and the given background colour index.
void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, int backgroundColour);

void Log(const std::string& line);
std::string ExecutablePath();
// True when the environment asks the peer to stop answering (SONDRAL_PEER_HANG=1).
bool HangRequested();
// Milliseconds the environment asks for, 0 when unset: SONDRAL_PEER_START_MS (the pause before the first
// window, as a large program loading takes), SONDRAL_PEER_DDE_MS (the time each DDE command takes) and
// SONDRAL_PEER_ANSWER_MS (the time the fitting program's main window takes over a WM_NULL).
std::uint32_t RequestedMs(const char* variable);
// Sleeps for the start pause the environment asks for, logging "starting" first.
void StartSlowly();

}  // namespace sondral::peers
