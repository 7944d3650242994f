#include "platform/program_launcher.h"

namespace sondral {

std::string QuotedCommandLine(const std::string& executablePath) {
  // Unquoted, "C:\Program Files\x.exe" would start "C:\Program.exe" if there were one.
  std::string command;
  command.reserve(executablePath.size() + 2);
  command.push_back('"');
  command.append(executablePath);
  command.push_back('"');
  return command;
}

}  // namespace sondral
