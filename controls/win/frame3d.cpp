#include "controls/win/frame3d.h"

#include "wingui/gdi.h"

namespace sondral::win {

void Frame3D(HDC dc, RECT& r, COLORREF topLeft, COLORREF bottomRight, int width) {
  GdiObject light = MakePen(1, topLeft);
  GdiObject dark = MakePen(1, bottomRight);
  SelectionGuard keepPen(dc, light.Get());
  --r.bottom;
  --r.right;
  for (; width > 0; --width) {
    // Each line leaves out its last pixel, so the top-right and bottom-left corners take the dark colour.
    ::SelectObject(dc, light.Get());
    ::MoveToEx(dc, r.left, r.bottom, nullptr);
    ::LineTo(dc, r.left, r.top);
    ::LineTo(dc, r.right, r.top);
    ::SelectObject(dc, dark.Get());
    ::LineTo(dc, r.right, r.bottom);
    ::LineTo(dc, r.left - 1, r.bottom);
    ::InflateRect(&r, -1, -1);
  }
  ++r.bottom;
  ++r.right;
}

}  // namespace sondral::win
