/*
 * Paints a label model into an off-screen canvas with a non-antialiased font and compares exact
 * pixel colours. The tests cover the shadow offset, a zero-size shadow, the embossed disabled
 * look, the vertical shift of the bottom and centre layouts, and transparency. Text, shadow and
 * background are told apart only by colour, so each test gives them distinct values before
 * painting.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/win/quorin_label.h"
#include "tests/pictures/pixel_canvas.h"

namespace sondral::win::testing {
namespace {

constexpr COLORREF navy = RGB(0, 0, 128);
constexpr COLORREF white = RGB(255, 255, 255);

class LabelPaint : public ::testing::Test {
 protected:
  LabelPaint() {
    label.SetCaption("Sondral 1.0");
    label.SetFontColor(navy);
    label.SetLabelColor(face);
  }
  void Paint(PixelCanvas& canvas) {
    PaintLabel(canvas.Dc(), canvas.Width(), canvas.Height(), {label, static_cast<HFONT>(font.Get())});
  }
  // The model gets a resolver that passes each Color through ResolveColor before painting uses it.
  LabelModel label{[](Color c) { return static_cast<Color>(ResolveColor(c)); }};
  // Without smoothing, so every text pixel has the exact text colour.
  GdiObject font = MakePointFont("Tahoma", 14, DEFAULT_CHARSET, true, NONANTIALIASED_QUALITY);
};

TEST_F(LabelPaint, TheShadowLiesAlongItsDiagonalUnderTheText) {
  // A shadow in the label colour cannot be seen, so this reference shows where the text alone
  // falls.
  label.SetShadowColor(face);
  PixelCanvas reference(140, 40);
  Paint(reference);
  label.SetShadowColor(white);
  label.SetShadowPosition(ShadowDirection::RightBottom);
  label.SetShadowSize(2);
  PixelCanvas canvas(140, 40);
  Paint(canvas);
  int checked = 0;
  for (const POINT& p : reference.PointsOf(navy)) {
    EXPECT_EQ(canvas.At(p.x, p.y), navy);
    // Where the shifted point is itself text, the text covers the shadow, so only points the
    // shadow alone reaches are checked.
    if (reference.At(p.x + 2, p.y + 2) == navy) continue;
    EXPECT_EQ(canvas.At(p.x + 2, p.y + 2), white);
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_EQ(canvas.Count(magenta), 0);  // not transparent: the label colour fills it
}

TEST_F(LabelPaint, ShadowSizeZeroDrawsTheTextOnTopOfItself) {
  label.SetShadowColor(white);
  label.SetShadowSize(0);
  PixelCanvas canvas(140, 40);
  Paint(canvas);
  EXPECT_GT(canvas.Count(navy), 10);
  EXPECT_EQ(canvas.Count(white), 0);
}

TEST_F(LabelPaint, ADisabledLabelIsEmbossedInTheSystemPair) {
  label.SetShadowColor(RGB(255, 0, 0));
  label.SetEnabled(false);
  PixelCanvas canvas(140, 40);
  Paint(canvas);
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 0);
  EXPECT_EQ(canvas.Count(navy), 0);
  // Disabled painting ignores both the shadow and font colours and uses the two system button
  // colours instead.
  EXPECT_GT(canvas.Count(::GetSysColor(COLOR_BTNHIGHLIGHT)), 10);
  EXPECT_GT(canvas.Count(::GetSysColor(COLOR_BTNSHADOW)), 10);
}

// The bottom-most row holding the colour, or -1 when no pixel has it.
int LowestRow(const PixelCanvas& canvas, COLORREF colour) {
  int lowest = -1;
  for (const POINT& p : canvas.PointsOf(colour)) lowest = std::max<int>(lowest, p.y);
  return lowest;
}

TEST_F(LabelPaint, BottomAndCentreLayoutsMoveTheTextByTheMeasuredBottom) {
  label.SetShadowColor(white);
  label.SetShadowPosition(ShadowDirection::RightBottom);
  PixelCanvas top(140, 60);
  Paint(top);
  // The shadow's rectangle ends one pixel below the text's: that bottom touches the label's edge.
  RECT text{0, 0, 140, 60};
  {
    SelectionGuard keepFont(top.Dc(), font.Get());
    ::DrawTextA(top.Dc(), "Sondral 1.0", -1, &text, DT_CALCRECT | DT_EXPANDTABS);
  }
  // Example: if DrawText measures a bottom of 17, the block counts as 18 rows, Bottom shifts it by
  // 60 - 18 = 42 and Center by 42 / 2 = 21.
  const int measuredBottom = text.bottom + 1;
  label.SetLayout(TextLayout::Bottom);
  PixelCanvas bottom(140, 60);
  Paint(bottom);
  EXPECT_EQ(LowestRow(bottom, white) - LowestRow(top, white), 60 - measuredBottom);
  label.SetLayout(TextLayout::Center);
  PixelCanvas centre(140, 60);
  Paint(centre);
  EXPECT_EQ(LowestRow(centre, white) - LowestRow(top, white), (60 - measuredBottom) / 2);
}

TEST_F(LabelPaint, TransparentLeavesTheBackground) {
  label.SetTransparent(true);
  PixelCanvas canvas(140, 40);
  Paint(canvas);
  EXPECT_GT(canvas.Count(magenta), 100);
}

}  // namespace
}  // namespace sondral::win::testing
