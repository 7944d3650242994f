#pragma once
// FileSystem over the Win32 file API (ANSI paths, as the program's 128-byte buffers hold them).
#include "platform/file_system.h"

namespace sondral {

class Win32FileSystem : public FileSystem {
 public:
  std::optional<FileHead> ReadHead(const std::string& path, std::size_t maxBytes) override;
  std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) override;
  bool Exists(const std::string& path) override;
  std::unique_ptr<WritableFile> Create(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
};

}  // namespace sondral
