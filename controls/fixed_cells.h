#pragma once
// Where each character of a digital panel's text starts: digits in fixed-width cells, so the column under the
// pointer follows from its x position alone.
#include <string_view>
#include <vector>

namespace sondral {

// Left offset of every character from the text's left edge. Characters below "A" other than the blank take a
// digit cell; a blank takes a digit cell until the first digit (the leading blanks of the fixed mode), a letter
// cell after it; letters and every byte from 0x80 up take a letter cell.
std::vector<int> FixedCellLefts(std::string_view text, int digitWidth, int letterWidth);

}  // namespace sondral
