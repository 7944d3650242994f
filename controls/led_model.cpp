/*
 * Derives the LED's drawing geometry and two shades, and keeps its state. SetColorOn recomputes
 * the shades from the resolved colour, so HighlightColor and DarkColor follow each colour change.
 * Click and MouseWheel forward to the optional handlers.
 */
#include "controls/led_model.h"

#include <utility>

#include "controls/property.h"
#include "controls/rgbtohls.h"

namespace sondral {

// At 13 by 13 the inset 26 * 0.1 + 0.5 truncates to 3 and the pen width to 1, so q is 0 and the
// body fills {0, 0, 13, 13}. The reflex arc sits in {3, 3, 10, 10} from (6, 0) to (0, 8) with pen
// 1. At the 30 cap the pen is 2, the body is {1, 1, 29, 29} and the reflex pen is 3.
LedGeometry ComputeLedGeometry(int width, int height) {
  LedGeometry g{};
  g.width = width > MaxLedSize ? MaxLedSize : width;
  g.height = height > MaxLedSize ? MaxLedSize : height;
  const int w = g.width;
  const int h = g.height;
  g.reflexInset = static_cast<int>((w + h) * 0.1 + 0.5);
  g.penWidth = static_cast<int>((w + h) / 30.0 + 0.5);
  const int q = g.penWidth / 2;
  g.body = {q, q, w - q, h - q};
  g.small = w < 12 || h < 12;
  const int c = g.reflexInset;
  g.reflex = {{c, c, w - c, h - c}, {w / 2, 0}, {0, 2 * h / 3}};
  g.reflexPenWidth = static_cast<int>((w + h) * 0.05);
  return g;
}

LedShades ComputeLedShades(Color rgb) {
  // Hue and saturation are kept and only the lightness is replaced, giving a light and a dark
  // shade of the same colour.
  const Hls hls = UnpackHls(ColorToHls(rgb));
  const auto hue = static_cast<std::int16_t>(hls.hue);
  const auto saturation = static_cast<std::int16_t>(hls.saturation);
  return {HlsToColor(hue, 200, saturation), HlsToColor(hue, 50, saturation)};
}

// Each setter moves its field away from the declared default, so all three take effect and the
// shades get computed. Repaint here is the base no-op, since a virtual call in a constructor does
// not reach a derived class.
LedModel::LedModel(ColorResolver resolve) : resolve_(std::move(resolve)) {
  SetColorOn(Rgb(255, 0, 0));
  SetOn(true);
  SetResponseClick(true);
}

void LedModel::SetOn(bool on) {
  if (Assign(on_, on)) Repaint();
}

void LedModel::SetResponseClick(bool response) {
  if (Assign(responseClick_, response)) Repaint();
}

void LedModel::SetColorOn(Color color) {
  if (color == colorOn_) return;
  colorOn_ = color;
  // A system colour is resolved first, so its shades are those of the colour actually shown.
  const LedShades shades = ComputeLedShades(resolve_(color));
  highlightColor_ = shades.highlight;
  darkColor_ = shades.dark;
  Repaint();
}

void LedModel::Click() {
  // The toggle happens before OnClick, so the handler sees the new state.
  if (responseClick_) SetOn(!on_);
  if (OnClick) OnClick(*this);
}

void LedModel::MouseWheel(int delta) {
  // Only the sign is passed on, and a delta of 0 counts as -1.
  if (OnScroll) OnScroll(*this, delta > 0 ? 1 : -1);
}

}  // namespace sondral
