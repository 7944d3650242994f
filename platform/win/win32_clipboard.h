#pragma once
// The clipboard's text through Win32, read within its memory block.
#include "platform/clipboard.h"

namespace sondral {

class Win32Clipboard : public Clipboard {
 public:
  ClipboardText ReadText() override;
};

}  // namespace sondral
