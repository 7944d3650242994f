/*
 * Gives FileSystem its one non-virtual helper, built from Create and WritableFile.
 */
#include "platform/file_system.h"

namespace sondral {

bool FileSystem::WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::unique_ptr<WritableFile> file = Create(path);
  if (!file) return false;
  const bool written = file->Write(bytes);
  // Closed even after a failed write, so the handle is released.
  const bool closed = file->Close();
  return written && closed;
}

}  // namespace sondral
