#pragma once
// Starting an outside program from its executable path, so a test can see what was started and make it fail.
#include <string>

namespace sondral {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts the program shown without activation; false when the system refused (a result of 31 or less).
  [[nodiscard]] virtual bool Start(const std::string& executablePath) = 0;
};

}  // namespace sondral

namespace sondral {

// The command line that starts exactly the executable at the path, blanks and all.
std::string QuotedCommandLine(const std::string& executablePath);

}  // namespace sondral
