/*
 * Places a plot's frame and interior inside its window and converts between values and pixels both
 * ways. Values grow upward from the interior's last row.
 */
#include "viewer/plot_frame.h"

#include <algorithm>
#include <cmath>

namespace sondral {

PlotBox PlotFrameIn(const PlotBox& area, const PlotMargins& margins) {
  const int left = area.left + margins.left;
  const int top = area.top + margins.top;
  // Each side keeps at least smallestPlotSide: an area 40 wide with margins 52 and 16 still gives
  // a frame from 52 to 62, reaching past the area.
  return {left, top, std::max(left + smallestPlotSide, area.right - margins.right),
          std::max(top + smallestPlotSide, area.bottom - margins.bottom)};
}

PlotBox PlotInterior(const PlotBox& frame) {
  return {frame.left + plotEdgeWidth, frame.top + plotEdgeWidth, frame.right - plotEdgeWidth,
          frame.bottom - plotEdgeWidth};
}

bool Contains(const PlotBox& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

double FractionAcross(const PlotBox& interior, int x) {
  // At least 1, so an empty or inverted interior never divides by zero.
  const double width = std::max(1, interior.right - interior.left);
  return std::clamp((x - interior.left) / width, 0.0, 1.0);
}

int PixelOf(double value, double low, double high, int from, int to) {
  const double fraction = high > low ? (value - low) / (high - low) : 0.0;
  // e.g. value 0.25 on 0..1, mapped from pixel 100 to pixel 0, gives 100 + round(-25) = 75.
  return from + static_cast<int>(std::lround(fraction * (to - from)));
}

int RowOf(const PlotBox& interior, double value, double low, double high) {
  return PixelOf(value, low, high, interior.bottom - 1, interior.top);
}

double LevelAtRow(const PlotBox& interior, int y, double low, double high) {
  // The span between the first and last rows, so the last row reads low and the first row high; a
  // one-row interior answers low.
  const int rows = interior.bottom - 1 - interior.top;
  if (rows <= 0 || !(high > low)) return low;
  const double fraction = static_cast<double>(interior.bottom - 1 - y) / rows;
  return std::clamp(low + fraction * (high - low), low, high);
}

}  // namespace sondral
