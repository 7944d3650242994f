#pragma once
// Reading the simulated outside programs' logs and ending them after a test.
#include <string>
#include <vector>

namespace sondral::e2e {

// The lines of a log, without their line ends; none when it does not exist.
std::vector<std::string> LogLines(const std::string& path);
bool Holds(const std::vector<std::string>& lines, const std::string& line);
// The lines that start with the prefix ("dde ", "row "), in order.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix);
// Ends every process that shows a top-level window with this title (they were started for the test).
void EndProgramsTitled(const char* title);

}  // namespace sondral::e2e
