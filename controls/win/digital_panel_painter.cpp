/*
 * Paints the digital panel from the outside in: outer bevel, a border frame in the panel colour,
 * inner bevel, then a solid fill of what is left. The caption and its shadow go on last, in fixed
 * cells and centred vertically. Each Frame3D call shrinks r, so the layers nest, and the text mode
 * and colour are restored before returning.
 */
#include "controls/win/digital_panel_painter.h"

#include "controls/win/frame3d.h"
#include "wingui/gdi.h"

namespace sondral::win {
namespace {

void Bevel(HDC dc, RECT& r, BevelCut kind, int width) {
  if (kind == BevelCut::None) return;
  if (kind == BevelCut::Lowered) {
    Frame3D(dc, r, panelBevelDark, panelBevelLight, width);
  } else {
    Frame3D(dc, r, panelBevelLight, panelBevelDark, width);
  }
}

}  // namespace

CellWidths PaintDigitalPanel(HDC dc, int width, int height, const DigitalPanelModel& state, PanelFont font) {
  const COLORREF panelColor = ResolveColor(state.PanelColor());
  RECT r{0, 0, width, height};
  Bevel(dc, r, state.BevelOuter(), state.BevelWidth());
  Frame3D(dc, r, panelColor, panelColor, state.BorderWidth());
  Bevel(dc, r, state.BevelInner(), state.BevelWidth());
  FillSolid(dc, r, panelColor);
  const int previousMode = ::SetBkMode(dc, TRANSPARENT);
  SelectionGuard keepFont(dc, font.font);
  const COLORREF previousColor = ::SetTextColor(dc, font.color);
  SIZE w{};
  ::GetTextExtentPoint32A(dc, "W", 1, &w);
  // Centres one text line in what the frames left: with r from 4 to 44 and a "W" 16 high, top is
  // (4+44-16)/2 = 16 and bottom 32.
  r.top = (r.top + r.bottom - w.cy) / 2;
  r.bottom = r.top + w.cy;
  const CellWidths cells = MeasureCells(dc);
  DrawShadowTextFixed(dc, state.Caption(), r, cells, state.ShadowSize(), ResolveColor(state.ShadowColor()),
                      state.ShadowPosition());
  ::SetTextColor(dc, previousColor);
  ::SetBkMode(dc, previousMode);
  return cells;
}

}  // namespace sondral::win
