/*
 * Paints the calibration button's model into an offscreen PixelCanvas with the bitmaps from
 * CalibrateImages, then checks the resulting pixels. The fixture loads the images from the
 * executable's own module before each test. Left presses and releases walk the lid through its
 * states. The checks cover three things: the key colour never appears, the area left out reads as
 * the colour handed to the painter, and the cover, base and button show their colours.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/win/quorin_calibrate_button.h"
#include "tests/pictures/pixel_canvas.h"

namespace sondral::win::testing {
namespace {

// Colour of the pixels the painter must leave out; none may reach the canvas.
constexpr COLORREF key = RGB(32, 32, 255);
constexpr COLORREF cyan = RGB(0, 255, 255);
constexpr COLORREF orange = RGB(255, 140, 0);

class CalibratePaint : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(images.Load(::GetModuleHandleA(nullptr))); }
  CalibrateImages images;
};

TEST_F(CalibratePaint, EveryStateIsDrawnWithTheKeyColourLeftOut) {
  for (const int width : {32, 21}) {
    CalibrateButtonModel button;
    button.SetWidth(width);
    button.SnapSize();
    // Painting comes before each press or release, so the four passes cover the state before any
    // input and the state after each of the first three events.
    for (int step = 0; step < 4; ++step) {
      PixelCanvas canvas(button.Width(), button.Height());
      PaintCalibrateButton(canvas.Dc(), button, images, magenta);
      EXPECT_EQ(canvas.Count(key), 0) << button.ImageName();
      // The bottom-left corner lies outside the drawn shape in every state and at both widths.
      EXPECT_EQ(canvas.At(0, button.Height() - 1), magenta) << button.ImageName();
      EXPECT_GT(canvas.Count(magenta), 0) << button.ImageName();
      EXPECT_NE(canvas.At(button.LidSize() / 2, button.Height() - button.LidSize() / 2), magenta)
          << button.ImageName();  // the lid zone is drawn
      if (step % 2 == 0) {
        button.MouseDown(MouseButton::Left, 5, button.Height() - 5);
      } else {
        button.MouseUp(MouseButton::Left, 5, button.Height() - 5);
      }
    }
  }
}

TEST_F(CalibratePaint, ClosedShowsTheCyanCoverOpenTheOrangeBaseAndTheFlap) {
  CalibrateButtonModel button;
  PixelCanvas closed(32, 40);
  PaintCalibrateButton(closed.Dc(), button, images, magenta);
  EXPECT_EQ(closed.At(3, 20), cyan);
  EXPECT_EQ(closed.At(5, 8), magenta);  // nothing above the lid while closed
  button.MouseDown(MouseButton::Left, 5, 35);
  button.MouseUp(MouseButton::Left, 5, 35);
  PixelCanvas open(32, 40);
  PaintCalibrateButton(open.Dc(), button, images, magenta);
  EXPECT_EQ(open.At(3, 20), orange);
  EXPECT_EQ(open.At(5, 8), RGB(0, 176, 176));  // the cover flipped up
  EXPECT_EQ(open.At(13, 28), RGB(255, 0, 0));
}

TEST_F(CalibratePaint, PressedButtonIsDarkerThanTheRaisedOne) {
  CalibrateButtonModel button;
  // One full click opens the lid, and the second press holds the button down.
  button.MouseDown(MouseButton::Left, 5, 35);
  button.MouseUp(MouseButton::Left, 5, 35);
  button.MouseDown(MouseButton::Left, 5, 35);
  PixelCanvas pressed(32, 40);
  PaintCalibrateButton(pressed.Dc(), button, images, magenta);
  EXPECT_EQ(pressed.Count(RGB(255, 0, 0)), 0);
  // The held button shows a darker red, 210 instead of 255, over more than 50 pixels.
  EXPECT_GT(pressed.Count(RGB(210, 0, 0)), 50);
}

}  // namespace
}  // namespace sondral::win::testing
