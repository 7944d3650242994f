/*
 * Saves a file without ever leaving it half written: WriteFresh creates the file under FreshName
 * beside the target and runs the caller's `write` on it. Only when that succeeds does
 * SaveWholeFile call ReplaceFile to put the fresh file in place, keeping the old one under
 * AsideName during the swap. On any failure the fresh file is removed and a message naming the
 * quoted path is returned.
 */
#include "samplefiles/saved_file.h"

#include <memory>
#include <new>

#include "platform/file_rotation.h"
#include "samplefiles/sample_file_names.h"

namespace sondral {
namespace {

constexpr char nothingSaved[] = " Nothing was saved.";

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The problem with writing `fresh`, or nothing.
std::optional<std::string> WriteFresh(FileSystem& files, const std::string& fresh, const std::string& path,
                                      const std::function<bool(WritableFile&)>& write) {
  std::unique_ptr<WritableFile> file = files.Create(fresh);
  if (!file) {
    return Quoted(path) + " could not be created: its folder may be missing or not open for writing." + nothingSaved;
  }
  bool written = false;
  // A bad_alloc thrown by `write` counts as a failed write, so the fresh file is still removed and
  // a message returned.
  try {
    written = write(*file);
  } catch (const std::bad_alloc&) {
    // No room for a buffer: a file not written.
  }
  if (written) return std::nullopt;
  // Read before reset, while the file object still exists; reset then releases it before Remove
  // deletes the fresh file.
  const bool full = file->DiskFull();
  file.reset();
  files.Remove(fresh);
  if (full) return "The disk is full: " + Quoted(path) + " could not be written." + nothingSaved;
  return Quoted(path) + " could not be written." + nothingSaved;
}

}  // namespace

std::optional<std::string> SaveWholeFile(FileSystem& files, const std::string& path,
                                         const std::function<bool(WritableFile&)>& write) {
  const std::string fresh = FreshName(path);
  if (std::optional<std::string> problem = WriteFresh(files, fresh, path, write)) return problem;
  const RotationOutcome outcome = ReplaceFile(files, fresh, path, AsideName(path));
  if (outcome.result == RotationResult::Done) return std::nullopt;
  files.Remove(fresh);
  const std::string message = Quoted(path) + " could not be replaced: another program may have it open." + nothingSaved;
  // WithWhatWasLeft adds where files were left when undoing the swap failed too.
  return WithWhatWasLeft(message.c_str(), outcome.notRestored);
}

}  // namespace sondral
