/*
 * Gives tests the platform's real FileSystem and a scratch directory per test under the system
 * temp directory, with paths joined by the platform's separator.
 */
#include "tests/fakes/real_file_system.h"

#include <atomic>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>

#include "platform/win/win32_file_system.h"
#else
#include <unistd.h>

#include "platform/posix/posix_file_system.h"
#endif

namespace sondral::testing {

std::unique_ptr<FileSystem> MakeRealFileSystem() {
#ifdef _WIN32
  return std::make_unique<Win32FileSystem>();
#else
  return std::make_unique<PosixFileSystem>();
#endif
}

namespace {
constexpr char separator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

int ProcessId() {
#ifdef _WIN32
  return static_cast<int>(_getpid());
#else
  return static_cast<int>(::getpid());
#endif
}
}  // namespace

ScratchDirectory::ScratchDirectory() {
  // The name joins the process id with a counter shared by every ScratchDirectory in the process.
  // Test processes running side by side, and several directories in one process, therefore get
  // different names, such as sondral-test-4242-0 and then sondral-test-4242-1.
  static std::atomic<int> counter{0};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("sondral-test-" + std::to_string(ProcessId()) + "-" + std::to_string(counter++));
  // Leftovers from an earlier process with the same id are cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  root_ = dir.string();
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(root_, ignored);
}

std::string ScratchDirectory::Path(const std::string& name) const { return root_ + separator + name; }

}  // namespace sondral::testing
