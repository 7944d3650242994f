#include "platform/file_rotation.h"

#include <optional>

namespace sondral {
namespace {

// The aside name and two numbered ones ("Sondral.old", "Sondral.old1", "Sondral.old2").
constexpr int asideNames = 3;

std::string AsideName(const std::string& aside, int n) { return n == 0 ? aside : aside + std::to_string(n); }

// A file left aside by a step that was cut short (the program ended in between) is the only copy of its
// generation when `home` is gone: it goes back there; otherwise it is a stale copy. One that cannot be removed
// stays, and the next free aside name is used.
void RecoverAside(FileSystem& files, const std::string& aside, const std::string& home) {
  for (int n = 0; n < asideNames; ++n) {
    const std::string name = AsideName(aside, n);
    if (!files.Exists(name)) continue;
    if (files.Exists(home) || !files.Rename(name, home)) files.Remove(name);
  }
}

std::optional<std::string> FreeAside(FileSystem& files, const std::string& aside) {
  for (int n = 0; n < asideNames; ++n) {
    if (!files.Exists(AsideName(aside, n))) return AsideName(aside, n);
  }
  return std::nullopt;
}

// The steps taken so far, so a failure can undo them in reverse and say which it could not.
class Steps {
 public:
  explicit Steps(FileSystem& files) : files_(files) {}

  [[nodiscard]] bool Move(const std::string& from, const std::string& to) {
    if (!files_.Rename(from, to)) return false;
    done_.push_back({from, to});
    return true;
  }
  [[nodiscard]] bool Drop(const std::string& path) {
    if (!files_.Remove(path)) return false;
    done_.push_back({path, ""});
    return true;
  }
  // Every step is tried even after one could not be undone: each that succeeds is one file fewer out of place.
  std::vector<LeftOver> Undo() {
    std::vector<LeftOver> left;
    for (auto step = done_.rbegin(); step != done_.rend(); ++step) {
      if (step->now.empty() || !files_.Rename(step->now, step->was)) left.push_back(*step);
    }
    done_.clear();
    return left;
  }

 private:
  FileSystem& files_;
  std::vector<LeftOver> done_;
};

// Makes room at `path`: its file goes to a free aside name, or, with none free, is removed. Nothing when it
// could not go at all; otherwise the aside name used (empty: removed).
std::optional<std::string> MakeRoom(Steps& steps, FileSystem& files, const std::string& path,
                                    const std::string& aside) {
  const std::optional<std::string> free = FreeAside(files, aside);
  if (free ? !steps.Move(path, *free) : !steps.Drop(path)) return std::nullopt;
  return free.value_or(std::string());
}

}  // namespace

RotationOutcome RotateIntoPlace(FileSystem& files, const Generations& names, WhenNoCurrent noCurrent) {
  RecoverAside(files, names.previousAside, names.previous);
  if (!files.Exists(names.current)) {
    if (!files.Rename(names.fresh, names.current)) return {RotationResult::FreshNotPlaced, {}};
    if (noCurrent == WhenNoCurrent::DropPrevious) files.Remove(names.previous);  // one that cannot go stays
    return {RotationResult::Done, {}};
  }
  Steps steps(files);
  std::optional<std::string> aside;
  if (files.Exists(names.previous)) {
    aside = MakeRoom(steps, files, names.previous, names.previousAside);
    if (!aside) return {RotationResult::CurrentNotMoved, {}};
  }
  if (!steps.Move(names.current, names.previous)) return {RotationResult::CurrentNotMoved, steps.Undo()};
  if (!steps.Move(names.fresh, names.current)) return {RotationResult::FreshNotPlaced, steps.Undo()};
  if (aside && !aside->empty()) files.Remove(*aside);  // one that cannot go is passed over next time
  return {RotationResult::Done, {}};
}

RotationOutcome ReplaceFile(FileSystem& files, const std::string& fresh, const std::string& current,
                            const std::string& aside) {
  RecoverAside(files, aside, current);
  if (!files.Exists(current)) {
    return {files.Rename(fresh, current) ? RotationResult::Done : RotationResult::FreshNotPlaced, {}};
  }
  Steps steps(files);
  const std::optional<std::string> used = MakeRoom(steps, files, current, aside);
  if (!used) return {RotationResult::CurrentNotMoved, {}};
  if (!steps.Move(fresh, current)) return {RotationResult::FreshNotPlaced, steps.Undo()};
  if (!used->empty()) files.Remove(*used);
  return {RotationResult::Done, {}};
}

std::string WithWhatWasLeft(const char* message, const std::vector<LeftOver>& notRestored) {
  std::string text = message;
  if (notRestored.empty()) return text;
  text += "  Not every file could be put back:";
  for (std::size_t i = 0; i < notRestored.size(); ++i) {
    const LeftOver& left = notRestored[i];
    text += i == 0 ? " " : "; ";
    text +=
        left.now.empty() ? "the former " + left.was + " was removed" : "the former " + left.was + " is now " + left.now;
  }
  return text + ".";
}

}  // namespace sondral
