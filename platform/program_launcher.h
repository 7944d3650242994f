#pragma once
// Starting an outside program from its executable path, so a test can see what was started and make it fail.
#include <cstdint>
#include <functional>
#include <string>

namespace sondral {

// A started program is awaited until it shows its first window, at most this long, looking this often.
inline constexpr std::uint32_t programComeUpTimeoutMs = 10000;
inline constexpr std::uint32_t programComeUpPollMs = 50;

// Waits `ms` while the caller's window messages are processed; false when the waiting must stop (a close).
using LaunchWait = std::function<bool(std::uint32_t ms)>;

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts the program shown without activation and waits through `wait` until it has come up with a window;
  // false when the system refused (a result of 31 or less). A wait that answers false ends the waiting at once.
  [[nodiscard]] virtual bool Start(const std::string& executablePath, const LaunchWait& wait) = 0;
};

}  // namespace sondral

namespace sondral {

// The command line that starts exactly the executable at the path, blanks and all.
std::string QuotedCommandLine(const std::string& executablePath);

}  // namespace sondral
