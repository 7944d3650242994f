/*
 * Paints an elliptic panel model into an off-screen pixel canvas and checks single pixels: how far
 * each rim ring lies from the edge, which sides of raised and lowered bevels are light, the bevel
 * colour, and a bitmap either tiled or placed at an offset.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/win/quorin_elliptic_panel.h"
#include "tests/pictures/pixel_canvas.h"

namespace sondral::win::testing {
namespace {

// The colour the tests expect for the border and bar rings when no setter has changed it.
constexpr COLORREF teal = RGB(0, 128, 128);

// Linear search of the first count shades, so bevel pixels are matched against whichever gradient
// the model built rather than one fixed colour.
bool InTable(const GradientTable& table, int count, COLORREF c) {
  for (int i = 0; i < count; ++i) {
    if (table[static_cast<std::size_t>(i)] == c) return true;
  }
  return false;
}

class EllipticPaint : public ::testing::Test {
 protected:
  EllipticPaint() { panel.SetPanelColor(face); }
  void Paint(PixelCanvas& canvas, HBITMAP picture = nullptr) {
    PaintEllipticPanel(canvas.Dc(), canvas.Width(), canvas.Height(), {panel, picture, panel.Autosize()});
  }
  EllipticPanelModel panel;
};

TEST_F(EllipticPaint, RingsStackFromTheRimInward) {
  PixelCanvas canvas(100, 100);
  Paint(canvas);
  const GradientTable& gradient = panel.CurrentGradient();
  EXPECT_TRUE(InTable(gradient, 50, canvas.At(1, 50)));  // outer bevel 0..3
  EXPECT_EQ(canvas.At(4, 50), teal);                     // border 3..6
  EXPECT_TRUE(InTable(gradient, 50, canvas.At(7, 50)));  // inner bevel 6..9
  EXPECT_EQ(canvas.At(10, 50), teal);                    // bar 9..12
  EXPECT_EQ(canvas.At(20, 50), face);
  EXPECT_EQ(canvas.At(50, 50), face);
  EXPECT_EQ(canvas.At(50, 4), teal);
  EXPECT_EQ(canvas.At(95, 50), teal);
  EXPECT_EQ(canvas.At(1, 1), face);  // outside the rings: background only
}

TEST_F(EllipticPaint, RaisedOuterBevelIsLightUpperLeftLoweredInnerTheOtherWay) {
  PixelCanvas canvas(100, 100);
  Paint(canvas);
  EXPECT_GT(Lightness(canvas.At(1, 50)), Lightness(canvas.At(98, 50)));
  EXPECT_GT(Lightness(canvas.At(50, 1)), Lightness(canvas.At(50, 98)));
  EXPECT_GT(Lightness(canvas.At(16, 16)), Lightness(canvas.At(84, 84)));
  // The inner bevel is lowered: its left point at column 7 is darker than its mirror point at
  // column 92.
  EXPECT_LT(Lightness(canvas.At(7, 50)), Lightness(canvas.At(92, 50)));
}

TEST_F(EllipticPaint, WithoutAnOuterBevelTheBorderTakesTheRim) {
  panel.SetEBevelOuter(BevelCut::None);
  PixelCanvas canvas(100, 100);
  Paint(canvas);
  EXPECT_EQ(canvas.At(1, 50), teal);
  EXPECT_TRUE(InTable(panel.CurrentGradient(), 50, canvas.At(7, 50)));  // inner bevel stays at 6..9
}

TEST_F(EllipticPaint, AGreyBevelColourGivesGreyBevels) {
  panel.SetBevelColor(RGB(100, 100, 100));
  PixelCanvas canvas(100, 100);
  Paint(canvas);
  const COLORREF c = canvas.At(1, 50);
  EXPECT_EQ(GetRValue(c), GetGValue(c));
  EXPECT_EQ(GetGValue(c), GetBValue(c));
}

TEST_F(EllipticPaint, APictureIsTiledOrPlacedAtTheOffset) {
  PixelCanvas picture(30, 20, RGB(0, 0, 200));
  ::SetPixel(picture.Dc(), 15, 10, RGB(255, 255, 0));  // a marker in the middle of the picture
  HDC screen = ::GetDC(nullptr);
  GdiObject bitmap(::CreateCompatibleBitmap(screen, 30, 20));
  ::ReleaseDC(nullptr, screen);
  {
    MemoryDc dc(::CreateCompatibleDC(nullptr));
    // The guard's scope closes before painting, so the bitmap is out of the memory DC by then; GDI
    // lets a bitmap be selected into only one DC at a time.
    SelectionGuard keep(dc.Get(), bitmap.Get());
    ::BitBlt(dc.Get(), 0, 0, 30, 20, picture.Dc(), 0, 0, SRCCOPY);
  }
  PixelCanvas tiled(100, 100);
  Paint(tiled, static_cast<HBITMAP>(bitmap.Get()));
  // Tiles start at the canvas origin: the marker at (15, 10) repeats at (45, 30) and (75, 50), one
  // and two 30 by 20 tiles further on.
  EXPECT_EQ(tiled.At(45, 30), RGB(255, 255, 0));
  EXPECT_EQ(tiled.At(75, 50), RGB(255, 255, 0));
  EXPECT_EQ(tiled.At(50, 50), RGB(0, 0, 200));
  panel.SetAutosize(true);
  PixelCanvas placed(54, 44);
  Paint(placed, static_cast<HBITMAP>(bitmap.Get()));
  // The 54 by 44 canvas leaves 12 pixels around the 30 by 20 picture, so the marker lands at (12 +
  // 15, 12 + 10).
  EXPECT_EQ(placed.At(27, 22), RGB(255, 255, 0));  // the picture starts at (12, 12)
  EXPECT_EQ(placed.At(26, 22), RGB(0, 0, 200));
}

}  // namespace
}  // namespace sondral::win::testing
