#pragma once
// The system's open-file dialog, for executables.
#include <windows.h>

#include "platform/open_file_dialog.h"

namespace sondral {

class Win32OpenFileDialog : public OpenFileDialog {
 public:
  explicit Win32OpenFileDialog(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  std::optional<std::string> Pick(const OpenFileRequest& request) override;

 private:
  HWND owner_;
};

}  // namespace sondral
