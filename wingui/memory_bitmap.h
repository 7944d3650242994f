#pragma once
// An off-screen picture: a memory device context with a 32-bit top-down DIB section selected into it, so drawing
// goes there, one BitBlt shows it, and tests read its pixels without a screen.
#include <windows.h>

#include <cstdint>

#include "platform/win/unique_handle.h"

namespace sondral::win {

class MemoryBitmap {
 public:
  MemoryBitmap() = default;
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;
  ~MemoryBitmap();

  // Makes the picture width x height (contents undefined after a change); false when GDI refused.
  [[nodiscard]] bool Resize(int width, int height);
  HDC Dc() const { return dc_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel as a colour value (red in the low byte); 0 outside the picture.
  COLORREF Pixel(int x, int y) const;
  // Copies the whole picture to `target` at (x, y) in one operation.
  void CopyTo(HDC target, int x = 0, int y = 0) const;
  const std::uint32_t* Bits() const { return bits_; }

 private:
  void Release();

  MemoryDc dc_;
  HBITMAP bitmap_ = nullptr;       // owned; selected into dc_ while it exists
  HGDIOBJ previous_ = nullptr;     // the DC's original bitmap, put back before deletion
  std::uint32_t* bits_ = nullptr;  // owned by bitmap_
  int width_ = 0;
  int height_ = 0;
};

}  // namespace sondral::win
