#include "controls/win/transparent_bitmap.h"

#include "wingui/memory_bitmap.h"

namespace sondral::win {

bool TransparentBitmap::Assign(HBITMAP image) {
  image_.Reset(image);
  BITMAP info{};
  if (!image || !::GetObjectA(image, sizeof info, &info)) return false;
  width_ = info.bmWidth;
  height_ = info.bmHeight;
  mask_.Reset(::CreateBitmap(width_, height_, 1, 1, nullptr));
  MemoryDc imageDc(::CreateCompatibleDC(nullptr));
  MemoryDc maskDc(::CreateCompatibleDC(nullptr));
  if (!mask_ || !imageDc || !maskDc) return false;
  SelectionGuard keepImage(imageDc.Get(), image_.Get());
  SelectionGuard keepMask(maskDc.Get(), mask_.Get());
  // Blitting colour to monochrome sets the bits whose colour equals the source's background colour.
  ::SetBkColor(imageDc.Get(), ::GetPixel(imageDc.Get(), 0, height_ - 1));
  ::BitBlt(maskDc.Get(), 0, 0, width_, height_, imageDc.Get(), 0, 0, SRCCOPY);
  return true;
}

void TransparentBitmap::Draw(HDC dc, int x, int y) const {
  if (!image_ || !mask_) return;
  MemoryDc imageDc(::CreateCompatibleDC(dc));
  MemoryDc maskDc(::CreateCompatibleDC(dc));
  SelectionGuard keepImage(imageDc.Get(), image_.Get());
  SelectionGuard keepMask(maskDc.Get(), mask_.Get());
  // dst ^ image, then AND the mask (key pixels keep dst ^ image, others go black), then ^ image again.
  const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255));
  ::BitBlt(dc, x, y, width_, height_, imageDc.Get(), 0, 0, SRCINVERT);
  ::BitBlt(dc, x, y, width_, height_, maskDc.Get(), 0, 0, SRCAND);
  ::BitBlt(dc, x, y, width_, height_, imageDc.Get(), 0, 0, SRCINVERT);
  ::SetTextColor(dc, text);
  ::SetBkColor(dc, back);
}

}  // namespace sondral::win
