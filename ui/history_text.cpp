/*
 * Rewrites every line ending as CR LF by dropping each CR and putting one back before each LF.
 */
#include "ui/history_text.h"

namespace sondral {

std::string HistoryEditText(std::span<const std::uint8_t> resource) {
  std::string text;
  text.reserve(resource.size() + resource.size() / 16);
  for (const std::uint8_t byte : resource) {
    const char c = static_cast<char>(byte);
    if (c == '\r') continue;
    // "a\r\nb" and "a\nb" both come out as "a\r\nb", while "a\rb" becomes "ab".
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

}  // namespace sondral
