/*
 * Implements FileSystem with POSIX descriptors. FileDescriptor owns an fd and closes it on
 * destruction unless it is released, and each file class holds one. OpenForReading and ReadHead
 * open a file and fstat it for its size. Reads and writes loop until the whole span is done,
 * retrying when a signal interrupts them.
 */
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace sondral {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Hands the descriptor to a new owner; this object then closes nothing.
  int Release() { return std::exchange(fd_, -1); }
  bool Close() {
    // Marked closed before close, so the destructor never closes it again, even when close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
      // Interrupted by a signal before anything was written: the same bytes are retried.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        // A zero return counts as failure so the loop cannot spin; only ENOSPC sets the disk-full
        // flag.
        diskFull_ = written < 0 && errno == ENOSPC;
        return false;
      }
      // A short write moves past what was written: with 10 bytes and 6 written, the last 4 are
      // retried.
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
  }
  bool Close() override { return fd_.Close(); }
  bool DiskFull() const override { return diskFull_; }

 private:
  FileDescriptor fd_;
  bool diskFull_ = false;
};

class PosixReadableFile : public ReadableFile {
 public:
  PosixReadableFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t at, std::span<std::uint8_t> into) override {
    while (!into.empty()) {
      const ssize_t got = ::pread(fd_.Get(), into.data(), into.size(), static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      // Zero means end of file, so reading past Size() fails.
      if (got <= 0) return false;
      into = into.subspan(static_cast<std::size_t>(got));
      at += static_cast<std::uint64_t>(got);
    }
    return true;
  }

 private:
  FileDescriptor fd_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ReadableFile> PosixFileSystem::OpenForReading(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY));
  struct stat info {};
  // When fstat fails, the guard closes the descriptor that was opened.
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) return nullptr;
  return std::make_unique<PosixReadableFile>(fd.Release(), static_cast<std::uint64_t>(info.st_size));
}

std::optional<FileHead> PosixFileSystem::ReadHead(const std::string& path, std::size_t maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY));
  struct stat info {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) return std::nullopt;
  FileHead head;
  head.size = static_cast<std::uint64_t>(info.st_size);
  // A 100-byte file with maxBytes 16 reads only 16.
  head.bytes.resize(std::min<std::uint64_t>(head.size, maxBytes));
  std::size_t filled = 0;
  while (filled < head.bytes.size()) {
    const ssize_t got = ::read(fd.Get(), head.bytes.data() + filled, head.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    // A file shortened since fstat reaches end of file here and yields nothing.
    if (got <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(got);
  }
  return head;
}

bool PosixFileSystem::Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::unique_ptr<WritableFile> PosixFileSystem::Create(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixWritableFile>(fd);
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  // std::rename may replace an existing target, so an existing `to` is refused first, as
  // FileSystem requires.
  if (Exists(to)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace sondral
