#pragma once
// The Quick Look windows the bar opens: as many as the user likes, each living until it is closed.
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/win/win32_open_file_dialog.h"
#include "platform/win/win32_save_file_dialog.h"
#include "platform/win/win32_system_memory.h"
#include "ui/win/quick_look_form.h"

namespace sondral {

class QuickLookWindows {
 public:
  QuickLookWindows(FileSystem& files, MessageBoxes& messages, HWND owner)
      : files_(files), messages_(messages), owner_(owner) {}

  // Opens a window on `path`; false (and a message) when none could be made.
  bool Open(const std::string& path);
  // Files dropped on the bar: a window each, up to maxWindowsPerDrop, then a word on those not opened.
  void OpenDropped(const std::vector<std::string>& paths);

 private:
  FileSystem& files_;
  MessageBoxes& messages_;
  HWND owner_;
  win::Win32SystemMemory memory_;
  struct Window {
    std::unique_ptr<Win32OpenFileDialog> openDialog;  // owned by its window, which it disables while open
    std::unique_ptr<Win32SaveFileDialog> saveDialog;  // the same
    std::unique_ptr<QuickLookForm> form;
  };
  std::vector<Window> windows_;  // closed ones are let go at the next opening
};

}  // namespace sondral
