#pragma once
// The standard save-file dialog, so that what is saved where can be decided without a screen.
#include <cstddef>
#include <optional>
#include <string>

namespace sondral {

struct SaveFileRequest {
  std::string fileName;         // proposed, with or without a folder
  const char* filter = "";      // "description|pattern" pairs, as DialogFilter takes them
  std::size_t filterIndex = 1;  // the type shown first, from 1
  const char* extension = "";   // added (without its dot) when the user types a name without one
  const char* title = nullptr;  // nullptr: the system's own
};

struct SavePick {
  std::string path;
  std::size_t filterIndex = 1;  // the type chosen in the list, from 1
};

class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // Modal; asks before a file of that name is replaced. Nothing when cancelled.
  virtual std::optional<SavePick> Pick(const SaveFileRequest& request) = 0;
};

}  // namespace sondral
