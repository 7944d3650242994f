/*
 * Keeps each Quick Look window together with its own open and save dialogs, and drops windows
 * whose handle is gone before each new one is opened.
 */
#include "program/quick_look_windows.h"

#include <algorithm>

#include "app/constants.h"
#include "ui/file_drop.h"

namespace sondral {

bool QuickLookWindows::Open(const std::string& path) {
  std::erase_if(windows_, [](const Window& window) { return window.form->Handle() == nullptr; });
  auto openDialog = std::make_unique<Win32OpenFileDialog>();
  auto saveDialog = std::make_unique<Win32SaveFileDialog>();
  auto form =
      std::make_unique<QuickLookForm>(QuickLookSeams{files_, messages_, memory_, *openDialog, *saveDialog}, owner_);
  if (!form->Open(path)) {
    messages_.Show(windowsNotCreated);
    return false;
  }
  // The dialogs get their owner only once Open has made the window; a failed open discards all
  // three objects.
  openDialog->SetOwner(form->Handle());
  saveDialog->SetOwner(form->Handle());
  windows_.push_back({std::move(openDialog), std::move(saveDialog), std::move(form)});
  return true;
}

void QuickLookWindows::OpenDropped(const std::vector<std::string>& paths) {
  OpenDroppedFiles(
      paths, [this](const std::string& path) { return Open(path); }, messages_);
}

}  // namespace sondral
