/*
 * Derives the elliptic panel's drawing numbers from its widths. Ring insets and the picture offset
 * add up the bands from the outside in, and a bevel counts only when it is not None. The 3-D bevel
 * is cut into arcs whose colour indices point into a lightness gradient built from one colour.
 */
#include "controls/elliptic_geometry.h"

#include "controls/rgbtohls.h"
#include "controls/single_float.h"

namespace sondral {
namespace {

int IfShown(BevelCut kind, int width) { return kind != BevelCut::None ? width : 0; }

// The pen of a ring straddles its inset: the middle of a band `width` wide that starts at `start`.
int RingInset(int start, int width) { return static_cast<int>(start + width * 0.5 + 0.5); }

}  // namespace

// With the defaults (bar, bevel and border 3, both bevels shown) the offset is 12.
int PictureOffset(const EllipticWidths& w) {
  return IfShown(w.bevelInner, w.bevelWidth) + IfShown(w.bevelOuter, w.bevelWidth) + w.borderWidth + w.barWidth;
}

Ring BarRing(const EllipticWidths& w) {
  // With the defaults the start is 9 and the inset is 9 + 1.5, rounded up to 11, with pen 3.
  const int start = IfShown(w.bevelOuter, w.bevelWidth) + w.borderWidth + IfShown(w.bevelInner, w.bevelWidth);
  return {RingInset(start, w.barWidth), w.barWidth};
}

Ring BorderRing(const EllipticWidths& w) {
  return {RingInset(IfShown(w.bevelOuter, w.bevelWidth), w.borderWidth), w.borderWidth};
}

int InnerBevelOffset(const EllipticWidths& w) { return w.bevelWidth + w.borderWidth; }

Size EllipticSize(const EllipticWidths& w, bool autosize, bool pictureIsBitmap, Size picture, Size panel) {
  if (picture.width != 0 && picture.height != 0 && autosize && pictureIsBitmap) {
    const int offset = PictureOffset(w);
    return {picture.width + 2 * offset, picture.height + 2 * offset};
  }
  return panel;
}

GradientTable BuildGradient(Color rgb, int brightMin, int brightMax, int gradSteps, bool descending) {
  GradientTable table{};
  const Hls hls = UnpackHls(ColorToHls(rgb));
  // 20 to 240 over 50 steps moves lightness by 220 / 49, about 4.49, per entry, and each entry's
  // lightness is truncated to int.
  const float step = Single(static_cast<float>(brightMax - brightMin) / static_cast<float>(gradSteps - 1));
  float lightness = static_cast<float>(descending ? brightMax : brightMin);
  // Entries from gradSteps on keep the zero-initialised colour.
  for (int i = 0; i < gradSteps && i < maxGradSteps; ++i) {
    table[static_cast<std::size_t>(i)] =
        HlsToColor(static_cast<std::int16_t>(hls.hue), static_cast<std::int16_t>(static_cast<int>(lightness)),
                   static_cast<std::int16_t>(hls.saturation));
    lightness = Single(descending ? lightness - step : lightness + step);
  }
  return table;
}

std::vector<BevelSegment> BevelSegments(int width, int height, int gradSteps, bool raised, int bevelWidth, int offset) {
  const int g = gradSteps;
  // Each edge is cut into n = g / 2 pieces of dx = width / n or dy = height / n.
  const int n = g / 2;
  const int e = static_cast<int>(bevelWidth * 0.5 + 0.5);
  const Rect box{e + offset, e + offset, width - e - offset, height - e - offset};
  const float dx = Single(static_cast<float>(width) / static_cast<float>(n));
  const float dy = Single(static_cast<float>(height) / static_cast<float>(n));
  std::vector<BevelSegment> segments;
  segments.reserve(static_cast<std::size_t>(2 * g + 1));
  // Each arc runs over the ellipse in box between two points on the edge of the width x height
  // rectangle. A lowered bevel mirrors the colour index to g - 1 - i.
  const auto add = [&](int i, float sx, float sy, float ex, float ey) {
    segments.push_back(
        {{box, {static_cast<int>(sx), static_cast<int>(sy)}, {static_cast<int>(ex), static_cast<int>(ey)}},
         raised ? i : g - 1 - i});
  };
  float t = 0;
  // The arcs run down the left edge, right along the bottom, up the right edge and left along the
  // top, ending at index 0. That makes n + (g - n) + (g - n) + (n + 1) = 2g + 1 arcs.
  for (int i = 0; i < n; ++i, t = Single(t + dy)) add(i, 0, t, 0, Single(t + dy));
  t = 0;
  for (int i = n; i <= g - 1; ++i, t = Single(t + dx)) add(i, t, height, Single(t + dx), height);
  t = static_cast<float>(height);
  for (int i = g - 1; i >= n; --i, t = Single(t - dy)) add(i, width, t, width, Single(t - dy));
  t = static_cast<float>(width);
  for (int i = n; i >= 0; --i, t = Single(t - dx)) add(i, t, 0, Single(t - dx), 0);
  return segments;
}

}  // namespace sondral
