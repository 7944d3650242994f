#include "ui/win/window_picture.h"

#include <string>

#include "wingui/memory_bitmap.h"

namespace sondral {

std::optional<PicturePixels> PaintToPixels(int width, int height, const PicturePainter& paint) {
  win::MemoryBitmap bitmap;
  if (width < 1 || height < 1 || !bitmap.Resize(width, height)) return std::nullopt;
  paint(bitmap.Dc());
  ::GdiFlush();  // the DIB section's bits are read straight after GDI drew into them
  PicturePixels picture{width, height, {}};
  const std::uint32_t* bits = bitmap.Bits();
  picture.pixels.assign(bits, bits + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFF;  // GDI leaves the top byte as it likes
  return picture;
}

win::EnhMetaFile PaintToMetafile(int width, int height, const PicturePainter& paint) {
  const HDC screen = ::GetDC(nullptr);
  // The frame in 0.01 mm: the screen's pixels at its own size, so the picture plays back at the window's size.
  const RECT frame{0, 0, ::MulDiv(width, ::GetDeviceCaps(screen, HORZSIZE) * 100, ::GetDeviceCaps(screen, HORZRES)),
                   ::MulDiv(height, ::GetDeviceCaps(screen, VERTSIZE) * 100, ::GetDeviceCaps(screen, VERTRES))};
  const HDC recording = ::CreateEnhMetaFileA(screen, nullptr, &frame, "Sondral\0Quick Look\0");
  ::ReleaseDC(nullptr, screen);
  if (!recording) return {};
  paint(recording);
  return win::EnhMetaFile(::CloseEnhMetaFile(recording));
}

void PaintChildTexts(HDC dc, HWND window, std::span<const win::StaticText* const> texts) {
  const int saved = ::SaveDC(dc);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  for (const win::StaticText* text : texts) {
    const HWND child = text->Handle();
    if (!child || !::IsWindowVisible(child)) continue;
    RECT bounds{};
    ::GetWindowRect(child, &bounds);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
    ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(child, WM_GETFONT, 0, 0)));
    const bool right = (::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT;
    const std::string shown = text->Text();
    ::DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &bounds,
                DT_NOPREFIX | (right ? DT_RIGHT : DT_LEFT | DT_WORDBREAK));
  }
  ::RestoreDC(dc, saved);
}

}  // namespace sondral
