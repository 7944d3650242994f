#pragma once
// The panels' 3-D frame: `width` nested one-pixel rectangles, top and left edges in one colour, bottom and right
// in the other; r ends inset by `width` on every side.
#include <windows.h>

namespace sondral::win {

void Frame3D(HDC dc, RECT& r, COLORREF topLeft, COLORREF bottomRight, int width);

}  // namespace sondral::win
