#pragma once
// The system's folder for temporary files, where the sample files go.
#include <optional>
#include <string>

namespace sondral::win {

// With its trailing backslash; nothing when the system gives none or one longer than MAX_PATH.
std::optional<std::string> TempDirectory();

}  // namespace sondral::win
