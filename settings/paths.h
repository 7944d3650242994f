#pragma once
// The file paths computed once at start-up, each within its 128-byte buffer or refused.
#include <functional>
#include <optional>
#include <string>

#include "settings/settings_record.h"

namespace sondral {

struct Paths {
  PathField wavPath{};
  PathField oldWavPath{};
  PathField datPath{};
  PathField fileOpenCommand{};
  PathField cfgPath{};
  PathField bakPath{};
  PathField cfgNewPath{};         // the next record is written here first
  PathField bakOldPath{};         // the previous backup waits here until the new record is in place
  PathField iniPath{};            // Sondral.ini: what newer capabilities keep beyond the record
  PathField iniNewPath{};         // the next Sondral.ini is written here first
  PathField iniOldPath{};         // the previous Sondral.ini waits here until the new one is in place
  bool samplePathsValid = false;  // false: runs are refused (no file is written to a cut path)
  bool configPathsValid = false;  // false: settings are neither loaded nor saved
};

// Answers the short (8.3) form of an existing directory, or nothing.
using ShortPathForm = std::function<std::optional<std::string>(const std::string&)>;

// tempDirectory ends with a backslash (nothing when the system could not say); executablePath is the full path.
Paths BuildPaths(const std::optional<std::string>& tempDirectory, const std::string& executablePath,
                 const ShortPathForm& shortForm);

// The executable's directory without its final backslash; a root directory keeps it ("C:\").
std::string ExecutableDirectory(const std::string& executablePath);

}  // namespace sondral
