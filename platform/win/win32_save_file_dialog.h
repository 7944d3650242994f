#pragma once
// The system's save-file dialog.
#include <windows.h>

#include "platform/save_file_dialog.h"

namespace sondral {

class Win32SaveFileDialog : public SaveFileDialog {
 public:
  explicit Win32SaveFileDialog(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  std::optional<SavePick> Pick(const SaveFileRequest& request) override;

 private:
  HWND owner_;
};

}  // namespace sondral
