#pragma once
// An in-memory disk whose creates, writes and renames can be made to fail, one path at a time.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace sondral::testing {

class FakeFileSystem : public FileSystem {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::set<std::string> unreadable;                              // exist, but cannot be opened
  std::set<std::string> failCreate;                              // Create answers nothing
  std::set<std::string> failRenameFrom;                          // Rename from this path fails
  std::set<std::string> failRenameTo;                            // Rename to this path fails
  std::set<std::pair<std::string, std::string>> failRenamePair;  // only this move fails (an undo, say)
  std::set<std::string> failRemove;                              // Remove of this path fails (the file is held open)
  // Entries that can be moved but neither removed, opened nor written over: a read-only file or a folder. The
  // mark moves with the entry.
  std::set<std::string> stuck;
  std::size_t bytesUntilDiskFull = SIZE_MAX;  // total bytes all writes may still add
  std::vector<std::string> log;               // "create p", "rename a -> b", "remove p", in order
  std::set<std::string> failRead;             // opens, but every ReadAt fails (a bad sector, a lost share)
  int reads = 0;                              // ReadAt calls on any file opened for reading
  std::function<void(const std::string& path, std::uint64_t at, std::size_t count)> onRead;  // before each ReadAt

  std::optional<FileHead> ReadHead(const std::string& path, std::size_t maxBytes) override;
  std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) override;
  bool Exists(const std::string& path) override;
  std::unique_ptr<WritableFile> Create(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;

  void Put(const std::string& path, std::vector<std::uint8_t> bytes) { files[path] = std::move(bytes); }
};

}  // namespace sondral::testing
