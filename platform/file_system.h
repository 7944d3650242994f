#pragma once
// Lets the settings and sample-file logic run against any disk: the real one, a full one, a locked one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sondral {

// A file being written. Every call reports whether it fully succeeded; a file dropped unclosed is closed quietly.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  [[nodiscard]] virtual bool Close() = 0;
  // After a failed Write: the volume had no room left (so the user is told the disk is full, not some other fault).
  [[nodiscard]] virtual bool DiskFull() const { return false; }
};

// A file opened for reading by parts, so that a long read can stop between them.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // The file's length in bytes when it was opened.
  [[nodiscard]] virtual std::uint64_t Size() const = 0;
  // Fills all of `into` from byte `at` on; false when those bytes cannot be read (past the end, a failed read).
  [[nodiscard]] virtual bool ReadAt(std::uint64_t at, std::span<std::uint8_t> into) = 0;
};

struct FileHead {
  std::uint64_t size = 0;           // the whole file's length in bytes
  std::vector<std::uint8_t> bytes;  // its first min(size, asked) bytes
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Nothing when the file cannot be opened for reading.
  virtual std::optional<FileHead> ReadHead(const std::string& path, std::size_t maxBytes) = 0;
  // Nothing when the file cannot be opened for reading.
  virtual std::unique_ptr<ReadableFile> OpenForReading(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Creates or truncates; nothing when that fails.
  virtual std::unique_ptr<WritableFile> Create(const std::string& path) = 0;
  // Fails, changing nothing, when `to` exists (as the oldest Windows move does).
  [[nodiscard]] virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;

  // Create, write all of `bytes`, close: true only when every step succeeded.
  [[nodiscard]] bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace sondral
