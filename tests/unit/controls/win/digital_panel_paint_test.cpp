/*
 * Paints DigitalPanelModel states into PixelCanvas bitmaps with PaintDigitalPanel and checks the
 * frame, the text placement, the shadow and the Greek unit pixel by pixel. The fixture's Paint
 * passes one Courier New font and green text, and returns the cell widths the painter measured.
 * Later tests use those widths to locate characters. Setting the shadow colour to the panel's grey
 * makes the shadow invisible, which gives a reference picture of the text alone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/win/digital_panel_painter.h"
#include "tests/pictures/pixel_canvas.h"

namespace sondral::win::testing {
namespace {

constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF grey = RGB(160, 160, 160);

class DigitalPanelPaint : public ::testing::Test {
 protected:
  // Paints the whole canvas and answers the digit and letter cell widths measured in the fixture's
  // font.
  CellWidths Paint(PixelCanvas& canvas, const DigitalPanelModel& state) {
    return PaintDigitalPanel(canvas.Dc(), canvas.Width(), canvas.Height(), state,
                             {static_cast<HFONT>(font_.Get()), green});
  }
  // One font for every paint, so glyph shapes agree between a reference canvas and the canvas
  // compared with it.
  GdiObject font_ = MakePointFont("Courier New", 12, 161);
};

TEST_F(DigitalPanelPaint, RaisedBevelIsLightTopLeftAndDarkBottomRight) {
  DigitalPanelModel panel;
  PixelCanvas canvas(122, 24);
  Paint(canvas, panel);
  // With the default one-pixel bevel, column 0 and row 0 are light, and the last column and last
  // row are dark.
  EXPECT_EQ(canvas.At(0, 10), panelBevelLight);
  EXPECT_EQ(canvas.At(0, 0), panelBevelLight);
  EXPECT_EQ(canvas.At(60, 0), panelBevelLight);
  EXPECT_EQ(canvas.At(121, 10), panelBevelDark);
  EXPECT_EQ(canvas.At(60, 23), panelBevelDark);
  EXPECT_EQ(canvas.At(121, 0), panelBevelDark);  // the corners where the edges meet take the dark line
  EXPECT_EQ(canvas.At(0, 23), panelBevelDark);
  EXPECT_EQ(panelBevelLight, RGB(206, 214, 223));
  EXPECT_EQ(panelBevelDark, RGB(90, 114, 141));
  for (int i = 1; i <= 4; ++i) {  // the border in the panel colour
    EXPECT_EQ(canvas.At(i, 12), grey) << i;
    EXPECT_EQ(canvas.At(120, i), grey) << i;
  }
  EXPECT_EQ(canvas.Count(magenta), 0);  // opaque: every pixel painted
}

TEST_F(DigitalPanelPaint, LoweredBevelSwapsTheColoursAndAnInnerBevelFollowsTheBorder) {
  DigitalPanelModel panel;
  // Outer cut lowered, inner cut raised. Along row 10 this gives an outer bevel two pixels wide (x
  // 0 to 1 dark), a border three wide (x 2 to 4 grey), then the inner bevel (x 5 to 6 light). The
  // right side mirrors it: 115 to 116 dark and 121 light.
  panel.SetBevels(BevelCut::Lowered, BevelCut::Raised, 2, 3);
  PixelCanvas canvas(122, 24);
  Paint(canvas, panel);
  EXPECT_EQ(canvas.At(0, 10), panelBevelDark);
  EXPECT_EQ(canvas.At(1, 10), panelBevelDark);
  EXPECT_EQ(canvas.At(121, 10), panelBevelLight);
  EXPECT_EQ(canvas.At(2, 10), grey);
  EXPECT_EQ(canvas.At(4, 10), grey);
  EXPECT_EQ(canvas.At(5, 10), panelBevelLight);
  EXPECT_EQ(canvas.At(6, 10), panelBevelLight);
  EXPECT_EQ(canvas.At(115, 10), panelBevelDark);
  EXPECT_EQ(canvas.At(116, 10), panelBevelDark);
}

TEST_F(DigitalPanelPaint, MeasuresTheCellsAndStartsTheTextInsideTheFrame) {
  DigitalPanelModel panel;
  panel.SetShadowColor(grey);  // an invisible shadow
  panel.SetValue(8.888);
  PixelCanvas canvas(160, 24);
  const CellWidths cells = Paint(canvas, panel);
  EXPECT_GT(cells.digit, 0);
  // Letter cells may be at most one pixel narrower than digit cells.
  EXPECT_GE(cells.letter, cells.digit - 1);
  const std::vector<POINT> text = canvas.PointsOf(green);
  ASSERT_FALSE(text.empty());
  for (const POINT& p : text) {
    // The text stays inside the default frame: one bevel pixel and four border pixels put it at x
    // >= 5, and it stays off the top and bottom rows.
    ASSERT_GE(p.x, 5);
    ASSERT_GE(p.y, 1);
    ASSERT_LE(p.y, 22);
  }
}

struct ShadowCase {
  ShadowDirection position;
  int dx;
  int dy;
};

class DigitalPanelShadow : public DigitalPanelPaint, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(DigitalPanelShadow, LiesAlongItsDiagonal) {
  const ShadowCase& c = GetParam();
  DigitalPanelModel plain;
  plain.SetValue(47.11);
  // Grey matches the panel, so this reference shows the text with no visible shadow.
  plain.SetShadowColor(grey);
  PixelCanvas reference(122, 40);
  Paint(reference, plain);

  DigitalPanelModel shadowed;
  shadowed.SetValue(47.11);
  // This panel keeps the default black shadow, offset by 2 along the chosen diagonal.
  shadowed.SetShadowSize(2);
  shadowed.SetShadowPosition(c.position);
  PixelCanvas canvas(122, 40);
  Paint(canvas, shadowed);

  int checked = 0;
  for (const POINT& p : reference.PointsOf(green)) {
    EXPECT_EQ(canvas.At(p.x, p.y), green);  // the text on top, in place
    const int sx = p.x + c.dx;
    const int sy = p.y + c.dy;
    // Offset pixels that land on text are skipped, since the text is drawn over the shadow.
    if (reference.At(sx, sy) == green) continue;
    EXPECT_EQ(canvas.At(sx, sy), black) << sx << "," << sy;
    ++checked;
  }
  EXPECT_GT(checked, 10);
  // The green counts are equal, so the shadow hides none of the text.
  EXPECT_EQ(canvas.Count(green), reference.Count(green));
}

INSTANTIATE_TEST_SUITE_P(Positions, DigitalPanelShadow,
                         ::testing::Values(ShadowCase{ShadowDirection::LeftTop, -2, -2},
                                           ShadowCase{ShadowDirection::LeftBottom, -2, 2},
                                           ShadowCase{ShadowDirection::RightBottom, 2, 2},
                                           ShadowCase{ShadowDirection::RightTop, 2, -2}));

TEST_F(DigitalPanelPaint, TheGreekUnitReachesTheScreenAsOmegaAndDegree) {
  DigitalPanelModel panel;
  panel.SetShadowColor(grey);
  panel.SetValue(1);
  PixelCanvas canvas(200, 24);
  const CellWidths cells = Paint(canvas, panel);
  // "+1.0000  " then the unit: 7 digit cells, the blank after digits and the blank prefix take letter cells.
  const int unitLeft = 5 + 7 * cells.digit + 2 * cells.letter;

  // The expected picture is a grey canvas with omega and degree drawn by ExtTextOutW at the
  // computed cell lefts, one letter cell apart.
  PixelCanvas expected(200, 24, grey);
  {
    SelectionGuard keepFont(expected.Dc(), font_.Get());
    ::SetBkMode(expected.Dc(), TRANSPARENT);
    ::SetTextColor(expected.Dc(), green);
    SIZE w{};
    ::GetTextExtentPoint32A(expected.Dc(), "W", 1, &w);
    // Centres a line as high as W between rows 5 and 19, the band inside the frame on a 24-pixel
    // canvas.
    const int top = (5 + 19 - w.cy) / 2;
    const wchar_t omega = L'\u03A9';
    const wchar_t degree = L'\u00B0';
    ::ExtTextOutW(expected.Dc(), unitLeft, top, 0, nullptr, &omega, 1, nullptr);
    ::ExtTextOutW(expected.Dc(), unitLeft + cells.letter, top, 0, nullptr, &degree, 1, nullptr);
  }
  int glyphPixels = 0;
  for (int y = 5; y < 19; ++y) {
    for (int x = unitLeft; x < unitLeft + 2 * cells.letter; ++x) {
      // Only whether each pixel is green is compared, within rows 5 to 18 and the two letter
      // cells, so differences in any other shade do not count.
      ASSERT_EQ(canvas.At(x, y) == green, expected.At(x, y) == green) << x << "," << y;
      glyphPixels += expected.At(x, y) == green ? 1 : 0;
    }
  }
  // More than 5 glyph pixels are required, so an empty region cannot pass.
  EXPECT_GT(glyphPixels, 5);
}

}  // namespace
}  // namespace sondral::win::testing
