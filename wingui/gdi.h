#pragma once
// Small GDI helpers shared by the painted controls: fonts, pens, brushes and system colours.
#include <windows.h>

#include <cstdint>

#include "platform/win/unique_handle.h"

namespace sondral::win {

// A colour value with the top bit set names a system colour (its low byte is the COLOR_ index).
COLORREF ResolveColor(std::uint32_t color);

// A font of `pointSize` points on the screen's resolution.
GdiObject MakePointFont(const char* face, int pointSize, BYTE charset, bool bold = false,
                        BYTE quality = DEFAULT_QUALITY);
GdiObject MakePen(int width, COLORREF color);
GdiObject MakeBrush(COLORREF color);

// Fills r with one colour.
void FillSolid(HDC dc, const RECT& r, COLORREF color);

}  // namespace sondral::win
