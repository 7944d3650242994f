/*
 * Draws panel text one character per cell, at the lefts FixedCellLefts gives for the widths
 * MeasureCells takes from the selected font. DrawShadowTextFixed draws the text twice, shadow
 * first, so the text itself lies on top.
 */
#include "controls/win/fixed_cell_text.h"

#include <algorithm>
#include <vector>

#include "controls/fixed_cells.h"
#include "controls/greek_text.h"

namespace sondral::win {

CellWidths MeasureCells(HDC dc) {
  INT digits[10] = {};
  INT letters[2] = {};
  ::GetCharWidthA(dc, '0', '9', digits);
  ::GetCharWidthA(dc, 'M', 'M', &letters[0]);
  ::GetCharWidthA(dc, 'W', 'W', &letters[1]);
  // The widest digit and the wider of "M" and "W" give cells wide enough for any glyph of their
  // kind.
  return {*std::max_element(std::begin(digits), std::end(digits)), std::max(letters[0], letters[1])};
}

int DrawTextFixed(HDC dc, std::string_view text, const RECT& r, CellWidths cells) {
  if (text.empty()) return 0;
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  const std::vector<int> lefts = FixedCellLefts(text, cells.digit, cells.letter);
  const UINT previousAlign = ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  for (std::size_t i = 0; i < text.size(); ++i) {
    RECT cell = r;
    cell.left = r.left + lefts[i];
    // Stops at the first cell that starts at or past the right edge; no later character is drawn.
    if (cell.left >= cell.right) break;
    const wchar_t glyph = static_cast<wchar_t>(Cp1253ToUnicode(static_cast<unsigned char>(text[i])));
    ::ExtTextOutW(dc, cell.left, cell.top, ETO_CLIPPED, &cell, &glyph, 1, nullptr);
  }
  ::SetTextAlign(dc, previousAlign);
  // The font's full height from its metrics, not a measure of one glyph.
  return metrics.tmHeight;
}

int DrawShadowTextFixed(HDC dc, std::string_view text, const RECT& r, CellWidths cells, int shadowSize,
                        COLORREF shadowColor, ShadowDirection position) {
  const Offset o = ShadowOffset(position, shadowSize);
  RECT moved = r;
  ::OffsetRect(&moved, o.dx, o.dy);
  const COLORREF fontColor = ::SetTextColor(dc, shadowColor);
  const int height = DrawTextFixed(dc, text, moved, cells);
  ::SetTextColor(dc, fontColor);
  DrawTextFixed(dc, text, r, cells);
  // A height of 16 with shadowSize 2 gives 18; an empty text keeps 0.
  return height > 0 ? height + shadowSize : height;
}

}  // namespace sondral::win
