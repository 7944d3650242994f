#pragma once
// Text of the digital panel drawn one character per cell, with an optional drop shadow. The bytes are
// Windows-1253 and reach the screen as Unicode, so the Greek signs show on any system code page.
#include <windows.h>

#include <string_view>

#include "controls/bevel.h"

namespace sondral::win {

struct CellWidths {
  int digit;   // widest of "0".."9"
  int letter;  // wider of "M" and "W"
};

// Measures the cells with the font selected into dc.
CellWidths MeasureCells(HDC dc);

// Draws each character alone at its cell's left edge (top-aligned, clipped to the rectangle's right and bottom);
// the height of the last character drawn, 0 for an empty text.
int DrawTextFixed(HDC dc, std::string_view text, const RECT& r, CellWidths cells);

// The text once in the shadow colour, moved along the shadow's diagonal, then in place in the current text
// colour; the first drawing's height plus the shadow size when that height is above 0.
int DrawShadowTextFixed(HDC dc, std::string_view text, const RECT& r, CellWidths cells, int shadowSize,
                        COLORREF shadowColor, ShadowDirection position);

}  // namespace sondral::win
