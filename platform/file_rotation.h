#pragma once
// Putting a completely written file in place of an older one without ever losing a good file.
// Renames here never overwrite (the oldest Windows move fails when the target exists), so an older file is first
// moved aside, and every step that fails undoes the ones before it.
#include <string>

#include "platform/file_system.h"

namespace sondral {

struct Generations {
  std::string fresh;          // the new file, completely written and closed
  std::string current;        // where the new file goes
  std::string previous;       // where what `current` held goes
  std::string previousAside;  // what `previous` held waits here until the new file is in place
};

// What to do with `previous` when there is no `current` to take its place.
enum class WhenNoCurrent { KeepPrevious, DropPrevious };

enum class RotationResult {
  Done,
  CurrentNotMoved,  // `current` (or `previous`, to make room) could not be moved: every file is as it was
  FreshNotPlaced,   // the older generations are back where they were; `fresh` is still there
};

// On success `current` holds the fresh file and `previous` what `current` held before (when it held something).
[[nodiscard]] RotationResult RotateIntoPlace(FileSystem& files, const Generations& names, WhenNoCurrent noCurrent);

// Puts `fresh` in place of `current` (which may be missing), using `aside` for the moment in between.
// False leaves `current` as it was and `fresh` where it is.
[[nodiscard]] bool ReplaceFile(FileSystem& files, const std::string& fresh, const std::string& current,
                               const std::string& aside);

}  // namespace sondral
