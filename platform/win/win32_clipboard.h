#pragma once
// The clipboard's text through Win32, read within its memory block, and written.
#include <windows.h>

#include <string>

#include "platform/clipboard.h"

namespace sondral {

class Win32Clipboard : public Clipboard {
 public:
  ClipboardText ReadText() override;
  // Replaces the clipboard's content with `text` as CF_TEXT, owned by `owner` (the system refuses data put there
  // by no window); false when the clipboard is busy or the memory could not be had.
  [[nodiscard]] bool WriteText(HWND owner, const std::string& text);
};

}  // namespace sondral
