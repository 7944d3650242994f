#pragma once
// MessageBoxes as plain modal message boxes captioned with the application's title, or as lines on the debugger's
// output where no box could be answered (the session ends).
#include <windows.h>

#include <string>

#include "platform/message_boxes.h"

namespace sondral {

class Win32MessageBoxes : public MessageBoxes {
 public:
  explicit Win32MessageBoxes(std::string caption) : caption_(std::move(caption)) {}
  void Show(std::string_view text) override;

 private:
  std::string caption_;
};

class DebugOutputMessages : public MessageBoxes {
 public:
  void Show(std::string_view text) override;
};

}  // namespace sondral
