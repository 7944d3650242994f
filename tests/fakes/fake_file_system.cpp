/*
 * Implements the in-memory disk. Open, create, rename and remove act on the files map, but first
 * consult the failure sets and stuck marks. Every create, rename and remove is added to log before
 * those checks, so failed attempts show in it too. Readers and writers keep a reference to the
 * disk and a path rather than a copy of the bytes, so writes land in the map at once and reads see
 * the entry as it is at that moment. Writers also draw down the shared bytesUntilDiskFull.
 */
#include "tests/fakes/fake_file_system.h"

#include <algorithm>

namespace sondral::testing {
namespace {

class FakeWritableFile : public WritableFile {
 public:
  FakeWritableFile(FakeFileSystem& disk, std::string path) : disk_(disk), path_(std::move(path)) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    // Only what the budget allows is written. With 10 bytes left and 16 asked, 10 are appended,
    // the budget drops to 0 and Write returns false, and every later write then appends nothing
    // and fails.
    const std::size_t room = std::min(bytes.size(), disk_.bytesUntilDiskFull);
    disk_.bytesUntilDiskFull -= room;
    // operator[] brings the entry back if a rename or remove took it away while the writer was
    // open.
    auto& content = disk_.files[path_];
    content.insert(content.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(room));
    // full_ reflects only the latest write, so a later write that fits clears it.
    full_ = room < bytes.size();
    return !full_;
  }
  bool Close() override { return true; }
  bool DiskFull() const override { return full_; }

 private:
  FakeFileSystem& disk_;
  std::string path_;
  bool full_ = false;
};

// Reads the disk's entry as it is at each read, so a test can change or shorten the file under the reader.
class FakeReadableFile : public ReadableFile {
 public:
  // Size is fixed when the file is opened, while ReadAt checks the bytes as they are now, so after
  // a shrink Size can report more than reads can reach.
  FakeReadableFile(FakeFileSystem& disk, std::string path, std::uint64_t size)
      : disk_(disk), path_(std::move(path)), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t at, std::span<std::uint8_t> into) override {
    // Counted and reported before any check, so failing reads are counted too.
    ++disk_.reads;
    if (disk_.onRead) disk_.onRead(path_, at, into.size());
    const auto found = disk_.files.find(path_);
    if (found == disk_.files.end() || disk_.failRead.contains(path_)) return false;
    const std::vector<std::uint8_t>& bytes = found->second;
    // The check is written without adding at to the count, so it cannot overflow. For a 100-byte
    // file, reading 8 bytes at 96 fails because 8 > 4, while 4 bytes at 96 reads the last four.
    if (at > bytes.size() || into.size() > bytes.size() - at) return false;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), into.size(), into.begin());
    return true;
  }

 private:
  FakeFileSystem& disk_;
  std::string path_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ReadableFile> FakeFileSystem::OpenForReading(const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end() || unreadable.contains(path) || stuck.contains(path)) return nullptr;
  return std::make_unique<FakeReadableFile>(*this, path, found->second.size());
}

std::optional<FileHead> FakeFileSystem::ReadHead(const std::string& path, std::size_t maxBytes) {
  const auto found = files.find(path);
  if (found == files.end() || unreadable.contains(path) || stuck.contains(path)) return std::nullopt;
  FileHead head;
  head.size = found->second.size();
  // size is the whole file, and bytes holds at most maxBytes of it: a 5-byte file with maxBytes 3
  // gives size 5 and 3 bytes.
  head.bytes.assign(found->second.begin(),
                    found->second.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, found->second.size())));
  return head;
}

bool FakeFileSystem::Exists(const std::string& path) { return files.contains(path); }

std::unique_ptr<WritableFile> FakeFileSystem::Create(const std::string& path) {
  log.push_back("create " + path);
  // A successful create empties any existing content at that path.
  if (failCreate.contains(path) || stuck.contains(path)) return nullptr;
  files[path].clear();
  return std::make_unique<FakeWritableFile>(*this, path);
}

bool FakeFileSystem::Rename(const std::string& from, const std::string& to) {
  log.push_back("rename " + from + " -> " + to);
  if (failRenameFrom.contains(from) || failRenameTo.contains(to) || failRenamePair.contains({from, to})) return false;
  const auto found = files.find(from);
  // An existing target is never overwritten.
  if (found == files.end() || files.contains(to)) return false;
  files[to] = std::move(found->second);
  files.erase(from);
  // A stuck mark moves with the entry it marks.
  if (stuck.erase(from) == 1) stuck.insert(to);
  return true;
}

bool FakeFileSystem::Remove(const std::string& path) {
  log.push_back("remove " + path);
  if (failRemove.contains(path) || stuck.contains(path)) return false;
  // Removing a path that is not there returns false.
  return files.erase(path) == 1;
}

}  // namespace sondral::testing
