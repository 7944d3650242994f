/*
 * Walks the text once and records each byte's left edge before adding its cell width. The result
 * has one entry per byte and starts at 0; the last cell's width is not included.
 */
#include "controls/fixed_cells.h"

namespace sondral {

std::vector<int> FixedCellLefts(std::string_view text, int digitWidth, int letterWidth) {
  std::vector<int> lefts;
  lefts.reserve(text.size());
  int left = 0;
  bool digitSeen = false;
  for (const char ch : text) {
    lefts.push_back(left);
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == ' ') {
      left += digitSeen ? letterWidth : digitWidth;
    } else if (byte < 'A') {
      left += digitWidth;
      if (byte >= '0' && byte <= '9') digitSeen = true;
    } else {
      left += letterWidth;
    }
  }
  return lefts;
}

}  // namespace sondral
