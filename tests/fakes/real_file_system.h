#pragma once
// The platform's own FileSystem on the machine the tests run on (POSIX natively, Win32 under Wine).
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace sondral::testing {

std::unique_ptr<FileSystem> MakeRealFileSystem();

// A fresh empty directory for one test, removed by the destructor; paths inside use the platform's separator.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory();
  std::string Path(const std::string& name) const;
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace sondral::testing
