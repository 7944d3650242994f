#include "platform/file_rotation.h"

namespace sondral {
namespace {

// A file left aside by a step that was cut short (the program ended in between) is the only copy of its
// generation when `home` is gone: it goes back there; otherwise it is a stale copy.
void RecoverAside(FileSystem& files, const std::string& aside, const std::string& home) {
  if (!files.Exists(aside)) return;
  if (files.Exists(home) || !files.Rename(aside, home)) files.Remove(aside);
}

}  // namespace

RotationResult RotateIntoPlace(FileSystem& files, const Generations& names, WhenNoCurrent noCurrent) {
  RecoverAside(files, names.previousAside, names.previous);
  if (!files.Exists(names.current)) {
    if (!files.Rename(names.fresh, names.current)) return RotationResult::FreshNotPlaced;
    if (noCurrent == WhenNoCurrent::DropPrevious) files.Remove(names.previous);  // one that cannot go stays
    return RotationResult::Done;
  }
  const bool hadPrevious = files.Exists(names.previous);
  if (hadPrevious && !files.Rename(names.previous, names.previousAside)) return RotationResult::CurrentNotMoved;
  if (!files.Rename(names.current, names.previous)) {
    if (hadPrevious) (void)files.Rename(names.previousAside, names.previous);
    return RotationResult::CurrentNotMoved;
  }
  if (!files.Rename(names.fresh, names.current)) {
    (void)files.Rename(names.previous, names.current);
    if (hadPrevious) (void)files.Rename(names.previousAside, names.previous);
    return RotationResult::FreshNotPlaced;
  }
  if (hadPrevious) files.Remove(names.previousAside);
  return RotationResult::Done;
}

bool ReplaceFile(FileSystem& files, const std::string& fresh, const std::string& current, const std::string& aside) {
  RecoverAside(files, aside, current);
  if (!files.Exists(current)) return files.Rename(fresh, current);
  if (!files.Rename(current, aside)) return false;
  if (!files.Rename(fresh, current)) {
    (void)files.Rename(aside, current);
    return false;
  }
  files.Remove(aside);
  return true;
}

}  // namespace sondral
