#pragma once
// What the program is asked to do by its command line. With none it is the control bar; "/view <file>" opens only
// a Quick Look window for that file, as a process of its own (no bar, no hand-over to a running bar, no settings).
#include <optional>
#include <string>
#include <string_view>

namespace sondral {

inline constexpr char viewNeedsFile[] = "Sondral /view needs the name of a WAV file.";

struct CommandLine {
  bool view = false;     // "/view" (any case) came first
  std::string viewPath;  // the rest, one surrounding pair of double quotes taken off; empty when missing
};

// `arguments`: the command line less the program's own name, as the system hands it over.
[[nodiscard]] CommandLine ParseCommandLine(std::string_view arguments);

}  // namespace sondral
