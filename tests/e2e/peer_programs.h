#pragma once
// Reading the simulated outside programs' logs and ending them after a test.
#include <cstdint>
#include <string>
#include <vector>

namespace sondral::e2e {

// The lines of a log, without their line ends; none when it does not exist.
std::vector<std::string> LogLines(const std::string& path);
bool Holds(const std::vector<std::string>& lines, const std::string& line);
// The log once it holds the line, or as it is when the time is up. `pause` waits between looks: a test that drives
// the programs from its own thread passes one that keeps its messages flowing.
std::vector<std::string> LogWith(const std::string& path, const std::string& line, std::uint32_t timeoutMs,
                                 void (*pause)(std::uint32_t) = nullptr);
// The lines that start with the prefix ("dde ", "row "), in order.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix);
// Ends every process that shows a top-level window with this title (they were started for the test).
void EndProgramsTitled(const char* title);
// The same by window class: a frame's title changes while an MDI child of it is maximised.
void EndProgramsOfClass(const char* className);

}  // namespace sondral::e2e
