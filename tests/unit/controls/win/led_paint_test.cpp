/*
 * Paints LED models of several sizes into small canvases over a magenta parent colour and checks
 * pixels: the body colour when on and off, the rim shade, the light reflex kept to the upper left,
 * and the size cap for large lamps.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/win/quorin_led.h"
#include "tests/pictures/pixel_canvas.h"

namespace sondral::win::testing {
namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF darkRed = RGB(106, 0, 0);
// The shades painted for a model left at its default colour: the dark one is the unlit body and
// the lit rim, the light one is the reflex.
constexpr COLORREF lightRed = RGB(255, 170, 170);

// Scans the half-open rectangle [x0, x1) by [y0, y1) for any pixel of the colour.
bool AnyIn(const PixelCanvas& canvas, COLORREF colour, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (canvas.At(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(LedPaint, OnShowsTheColourWithADarkRimAndTheReflexUpperLeft) {
  LedModel led;
  PixelCanvas canvas(13, 13);
  PaintLed(canvas.Dc(), 13, 13, led, magenta);
  EXPECT_EQ(canvas.At(6, 6), red);
  EXPECT_EQ(canvas.At(8, 9), red);
  EXPECT_EQ(canvas.At(0, 6), darkRed);
  EXPECT_EQ(canvas.At(12, 6), darkRed);
  EXPECT_EQ(canvas.At(6, 12), darkRed);
  EXPECT_TRUE(AnyIn(canvas, lightRed, 2, 2, 7, 7));
  EXPECT_FALSE(AnyIn(canvas, lightRed, 7, 7, 13, 13));  // no reflex in the lower right
  EXPECT_EQ(canvas.At(0, 0), magenta);                  // the corners show the parent
}

TEST(LedPaint, OffShowsTheDarkShadeWithABlackRim) {
  LedModel led;
  led.SetOn(false);
  PixelCanvas canvas(13, 13);
  PaintLed(canvas.Dc(), 13, 13, led, magenta);
  EXPECT_EQ(canvas.At(6, 6), darkRed);
  EXPECT_EQ(canvas.At(0, 6), black);
  EXPECT_TRUE(AnyIn(canvas, lightRed, 2, 2, 7, 7));  // the reflex shows on or off
  EXPECT_EQ(canvas.Count(red), 0);
}

TEST(LedPaint, ASmallLampIsFilledThenOutlined) {
  LedModel led;
  led.SetOn(false);
  PixelCanvas canvas(10, 10);
  PaintLed(canvas.Dc(), 10, 10, led, magenta);
  EXPECT_EQ(canvas.At(5, 5), darkRed);
  EXPECT_EQ(canvas.At(0, 5), black);
  led.SetOn(true);
  PaintLed(canvas.Dc(), 10, 10, led, magenta);
  EXPECT_EQ(canvas.At(5, 6), red);
  EXPECT_EQ(canvas.At(0, 5), darkRed);
}

TEST(LedPaint, ALargeLampIsReducedToThirtyPixels) {
  LedModel led;
  PixelCanvas canvas(40, 40);
  PaintLed(canvas.Dc(), 40, 40, led, magenta);
  // A 40 by 40 area still gets a lamp only 30 pixels across, drawn from the top left, so points
  // past 30 keep the parent colour.
  EXPECT_EQ(canvas.At(15, 20), red);
  EXPECT_EQ(canvas.At(35, 15), magenta);
  EXPECT_EQ(canvas.At(15, 35), magenta);
  EXPECT_EQ(canvas.At(0, 15), darkRed);  // pen 2: the rim covers columns 0 and 1
  EXPECT_EQ(canvas.At(1, 15), darkRed);
}

TEST(LedPaint, GreenGivesItsOwnShades) {
  LedModel led;
  led.SetColorOn(RGB(0, 255, 0));
  led.SetOn(false);
  PixelCanvas canvas(13, 13);
  PaintLed(canvas.Dc(), 13, 13, led, magenta);
  // Green's dark and light shades keep the same channel values as red's, moved onto the green
  // channel.
  EXPECT_EQ(canvas.At(6, 6), RGB(0, 106, 0));
  EXPECT_TRUE(AnyIn(canvas, RGB(170, 255, 170), 2, 2, 7, 7));
}

}  // namespace
}  // namespace sondral::win::testing
