#pragma once
// The standard open-file dialog, so the searches for the outside programs run without a screen.
#include <optional>
#include <string>

namespace sondral {

struct OpenFileRequest {
  const char* fileName;
  const char* filter;  // "description|pattern" pairs
  const char* initialDirectory;
  const char* title;
};

class OpenFileDialog {
 public:
  virtual ~OpenFileDialog() = default;
  // Modal; the chosen full path, nothing when cancelled. Only existing files in existing folders can be chosen.
  virtual std::optional<std::string> Pick(const OpenFileRequest& request) = 0;
};

}  // namespace sondral

namespace sondral {

// A "description|pattern|..." filter as the dialog wants it: each part NUL-terminated, one more NUL at the end.
std::string DialogFilter(const char* filter);

}  // namespace sondral
