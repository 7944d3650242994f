/*
 * Turns packed colour values and point sizes into GDI values and makes the pens, brushes and fonts
 * the painted controls draw with, each owned by a GdiObject.
 */
#include "wingui/gdi.h"

namespace sondral::win {

COLORREF ResolveColor(std::uint32_t color) {
  // With the top bit set, the low byte picks the system colour; otherwise only the low 24 bits are
  // kept.
  if (color & 0x80000000u) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

GdiObject MakePointFont(const char* face, int pointSize, BYTE charset, bool bold, BYTE quality) {
  const WindowDc screen(nullptr);
  // Without a screen DC, 96 pixels per inch is assumed.
  const int pixelsPerInch = screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
  // Negative asks for character height: 10 points at 96 pixels per inch gives -MulDiv(10, 96, 72)
  // = -13.
  const int height = -::MulDiv(pointSize, pixelsPerInch, 72);
  return GdiObject(::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE, face));
}

GdiObject MakePen(int width, COLORREF color) { return GdiObject(::CreatePen(PS_SOLID, width, color)); }

GdiObject MakeBrush(COLORREF color) { return GdiObject(::CreateSolidBrush(color)); }

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  // An opaque ExtTextOut with no text fills r in the background colour, and the previous colour is
  // put back afterwards.
  const COLORREF previous = ::SetBkColor(dc, color);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  ::SetBkColor(dc, previous);
}

}  // namespace sondral::win
