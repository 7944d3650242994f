#pragma once
// Reading text that another program put on the clipboard, so the checks on that text can be tested.
#include <cstddef>
#include <string>

namespace sondral {

enum class ClipboardStatus { Busy, NoText, Text };

struct ClipboardText {
  ClipboardStatus status = ClipboardStatus::NoText;
  std::string text;  // Text only
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Opens, copies the CF_TEXT block and closes again; Busy while another program holds the clipboard.
  virtual ClipboardText ReadText() = 0;
};

// The text of a memory block up to its first NUL, never beyond the block: an unterminated block ends at its size.
std::string TextWithinBlock(const char* block, std::size_t blockSize);

}  // namespace sondral
