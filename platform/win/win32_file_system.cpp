#include "platform/win/win32_file_system.h"

#include <algorithm>

#include "platform/win/unique_handle.h"

namespace sondral {
namespace {

class Win32WritableFile : public WritableFile {
 public:
  explicit Win32WritableFile(win::FileHandle file) : file_(std::move(file)) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(file_.Get(), bytes.data(), chunk, &written, nullptr) || written != chunk) {
        const DWORD error = ::GetLastError();
        // A short write without an error is the volume filling up too.
        diskFull_ = written != chunk && (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == 0);
        return false;
      }
      bytes = bytes.subspan(chunk);
    }
    return true;
  }
  bool Close() override { return ::CloseHandle(file_.Release()) != 0; }
  bool DiskFull() const override { return diskFull_; }

 private:
  win::FileHandle file_;
  bool diskFull_ = false;
};

class Win32ReadableFile : public ReadableFile {
 public:
  Win32ReadableFile(win::FileHandle file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t at, std::span<std::uint8_t> into) override {
    // SetFilePointer, not an OVERLAPPED offset: the systems of the 95 family read files only from the pointer.
    LONG high = static_cast<LONG>(at >> 32);
    if (::SetFilePointer(file_.Get(), static_cast<LONG>(at & 0xFFFFFFFFu), &high, FILE_BEGIN) ==
            INVALID_SET_FILE_POINTER &&
        ::GetLastError() != NO_ERROR) {
      return false;
    }
    while (!into.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1u << 30));
      DWORD got = 0;
      if (!::ReadFile(file_.Get(), into.data(), chunk, &got, nullptr) || got == 0) return false;
      into = into.subspan(got);
    }
    return true;
  }

 private:
  win::FileHandle file_;
  std::uint64_t size_;
};

// The length of an open file; nothing when it cannot be asked.
std::optional<std::uint64_t> SizeOf(HANDLE file) {
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return std::nullopt;
  return (std::uint64_t{high} << 32) | low;
}

}  // namespace

std::unique_ptr<ReadableFile> Win32FileSystem::OpenForReading(const std::string& path) {
  win::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  const std::optional<std::uint64_t> size = SizeOf(file.Get());
  if (!size) return nullptr;
  return std::make_unique<Win32ReadableFile>(std::move(file), *size);
}

std::optional<FileHead> Win32FileSystem::ReadHead(const std::string& path, std::size_t maxBytes) {
  win::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.Get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return std::nullopt;
  FileHead head;
  head.size = (std::uint64_t{high} << 32) | low;
  head.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(head.size, maxBytes)));
  DWORD got = 0;
  if (!head.bytes.empty() &&
      (!::ReadFile(file.Get(), head.bytes.data(), static_cast<DWORD>(head.bytes.size()), &got, nullptr) ||
       got != head.bytes.size())) {
    return std::nullopt;
  }
  return head;
}

bool Win32FileSystem::Exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::unique_ptr<WritableFile> Win32FileSystem::Create(const std::string& path) {
  win::FileHandle file(
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  return std::make_unique<Win32WritableFile>(std::move(file));
}

bool Win32FileSystem::Rename(const std::string& from, const std::string& to) {
  return ::MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool Win32FileSystem::Remove(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }

}  // namespace sondral
