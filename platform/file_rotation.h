#pragma once
// Not a seam: lives here because the settings and the sample files, which may include only platform/, both rotate.
// Putting a completely written file in place of an older one without ever losing a good file.
// Renames here never overwrite (the oldest Windows move fails when the target exists), so an older file is first
// moved aside, and every step that fails undoes the ones before it. An aside name held by an entry that cannot be
// removed (a read-only file, a folder of that name) is passed over for a numbered one, so it never blocks a
// rotation; with none free the oldest generation, the one a rotation drops anyway, is removed instead.
#include <string>
#include <vector>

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
  CurrentNotMoved,  // `current` (or `previous`, to make room) could not be moved
  FreshNotPlaced,   // `fresh` could not take its place; it is still there
};

// A file that a failed step's undo could not put back: what was at `was` is now at `now` (empty: removed).
struct LeftOver {
  std::string was;
  std::string now;
  bool operator==(const LeftOver&) const = default;
};

struct RotationOutcome {
  RotationResult result;
  // Empty: every file is as it was before (or, Done, as the rotation promises).
  std::vector<LeftOver> notRestored;
};

// On success `current` holds the fresh file and `previous` what `current` held before (when it held something).
[[nodiscard]] RotationOutcome RotateIntoPlace(FileSystem& files, const Generations& names, WhenNoCurrent noCurrent);

// Puts `fresh` in place of `current` (which may be missing), using `aside` (or a numbered one) for the moment in
// between. On failure `fresh` is where it is and `current` as it was, unless `notRestored` says otherwise.
[[nodiscard]] RotationOutcome ReplaceFile(FileSystem& files, const std::string& fresh, const std::string& current,
                                          const std::string& aside);

// `message` as it is when every file is as it was; otherwise followed by where the files were left.
std::string WithWhatWasLeft(const char* message, const std::vector<LeftOver>& notRestored);

}  // namespace sondral
