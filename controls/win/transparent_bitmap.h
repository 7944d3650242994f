#pragma once
// A bitmap drawn with one colour left out (the colour of its bottom-left pixel), the mask made once.
#include <windows.h>

#include "platform/win/unique_handle.h"

namespace sondral::win {

class TransparentBitmap {
 public:
  TransparentBitmap() = default;
  // Takes the bitmap; builds its mask. False when the bitmap is missing or GDI refused.
  [[nodiscard]] bool Assign(HBITMAP image);
  void Draw(HDC dc, int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GdiObject image_;
  GdiObject mask_;  // monochrome: 1 where the key colour is
  int width_ = 0;
  int height_ = 0;
};

}  // namespace sondral::win
