#pragma once
// FileSystem over the build machine's own files, for tests and benchmarks of the file logic.
#include "platform/file_system.h"

namespace sondral {

class PosixFileSystem : public FileSystem {
 public:
  std::optional<FileHead> ReadHead(const std::string& path, std::size_t maxBytes) override;
  std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) override;
  bool Exists(const std::string& path) override;
  std::unique_ptr<WritableFile> Create(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
};

}  // namespace sondral
