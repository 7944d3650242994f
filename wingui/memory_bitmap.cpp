/*
 * Owns a 32-bit top-down DIB section selected into a memory DC. Resize swaps in a new bitmap only
 * after it has been made, Release puts the DC's original bitmap back before deleting ours, and
 * Pixel and CopyTo read the result.
 */
#include "wingui/memory_bitmap.h"

namespace sondral::win {

MemoryBitmap::~MemoryBitmap() { Release(); }

void MemoryBitmap::Release() {
  if (dc_ && previous_) ::SelectObject(dc_.Get(), previous_);
  if (bitmap_) ::DeleteObject(bitmap_);
  bitmap_ = nullptr;
  previous_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

bool MemoryBitmap::Resize(int width, int height) {
  // The same size keeps the current picture and its contents.
  if (width == width_ && height == height_ && bitmap_) return true;
  if (width <= 0 || height <= 0) return false;
  if (!dc_) dc_.Reset(::CreateCompatibleDC(nullptr));
  if (!dc_) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  // The old picture goes only once the new one exists, so a failed Resize keeps it.
  Release();
  bitmap_ = bitmap;
  bits_ = static_cast<std::uint32_t*>(bits);
  previous_ = ::SelectObject(dc_.Get(), bitmap_);
  width_ = width;
  height_ = height;
  return true;
}

COLORREF MemoryBitmap::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  ::GdiFlush();  // drawing may still be batched
  const std::uint32_t bgr =
      bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  // The DIB stores blue in the low byte: a stored 0x00FF0000 comes out as RGB(255, 0, 0).
  return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

void MemoryBitmap::CopyTo(HDC target, int x, int y) const {
  if (bitmap_) ::BitBlt(target, x, y, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
}

}  // namespace sondral::win
