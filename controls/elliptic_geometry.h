#pragma once
// The numbers of the elliptic panel: ring positions, the shape's size, the gradient table and the arc segments
// of a 3-D elliptic bevel. Window-free, so the geometry is tested without a screen.
#include <array>
#include <vector>

#include "controls/bevel.h"
#include "controls/color.h"
#include "controls/geometry.h"

namespace sondral {

inline constexpr int maxGradSteps = 240;
using GradientTable = std::array<Color, maxGradSteps>;

struct EllipticWidths {
  int barWidth;
  int bevelWidth;
  int borderWidth;
  BevelCut bevelInner;
  BevelCut bevelOuter;
};

// Outer bevel + border + inner bevel + bar: where a picture starts.
int PictureOffset(const EllipticWidths& w);

// A full ellipse inscribed in (inset, inset, width - inset, height - inset) with a pen `penWidth` wide.
struct Ring {
  int inset;
  int penWidth;
};
// Bar ring, present when the bar width is above 0.
Ring BarRing(const EllipticWidths& w);
// Border ring, present when the border width is above 0.
Ring BorderRing(const EllipticWidths& w);
// Offset of the inner bevel: it counts the outer bevel's width even when the outer bevel is none.
int InnerBevelOffset(const EllipticWidths& w);

struct Size {
  int width;
  int height;
};
// The shape's size: the picture plus the rings with autosize and a bitmap picture, else the panel's own.
Size EllipticSize(const EllipticWidths& w, bool autosize, bool pictureIsBitmap, Size picture, Size panel);

// Lightness stepped from brightMax down (descending) or brightMin up, hue and saturation of `rgb` kept.
GradientTable BuildGradient(Color rgb, int brightMin, int brightMax, int gradSteps, bool descending);

struct BevelSegment {
  ArcSpec arc;
  int colorIndex;  // into the gradient table
};
// The 2 x gradSteps + 1 arcs of a 3-D bevel over (0, 0, width, height), light at the upper left when raised.
std::vector<BevelSegment> BevelSegments(int width, int height, int gradSteps, bool raised, int bevelWidth, int offset);

}  // namespace sondral
