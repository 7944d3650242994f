#pragma once
// What reached a peer, one line at a time, appended to "<executable>.log" beside it so a test can read it at
// any moment (the file is closed after every line).
#include <string>

namespace sondral::peers {

void Log(const std::string& line);
std::string ExecutablePath();
// True when the environment asks the peer to stop answering (SONDRAL_PEER_HANG=1).
bool HangRequested();

}  // namespace sondral::peers
