/*
 * Tests paint a control into Dc(), then read the bitmap back through At, Count and PointsOf;
 * pixels still showing the fill colour are the ones the painting left untouched.
 */
#pragma once
// A memory bitmap filled with one colour to paint a control into, and small pixel helpers.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/rgbtohls.h"
#include "wingui/gdi.h"
#include "wingui/memory_bitmap.h"

namespace sondral::win::testing {

inline constexpr COLORREF magenta = RGB(255, 0, 255);
inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF face = RGB(192, 192, 192);  // the button face of the designed look

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, COLORREF fill = magenta) {
    // EXPECT_TRUE records a failed resize as a test failure but lets the fill and the rest of the
    // test go on.
    EXPECT_TRUE(bitmap_.Resize(width, height));
    FillSolid(bitmap_.Dc(), {0, 0, width, height}, fill);
  }
  HDC Dc() const { return bitmap_.Dc(); }
  COLORREF At(int x, int y) const { return bitmap_.Pixel(x, y); }
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  int Count(COLORREF colour) const {
    int count = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) count += At(x, y) == colour ? 1 : 0;
    }
    return count;
  }
  // Points come in row order, top row first and left to right within each row; an absent colour
  // gives an empty vector.
  std::vector<POINT> PointsOf(COLORREF colour) const {
    std::vector<POINT> points;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        if (At(x, y) == colour) points.push_back({x, y});
      }
    }
    return points;
  }

 private:
  MemoryBitmap bitmap_;
};

inline int Lightness(COLORREF c) { return UnpackHls(ColorToHls(c)).lightness; }

}  // namespace sondral::win::testing
