#pragma once
// Where a plot lies in its window and how its pixels map to values, in window-free terms so they are tested as
// tables: the frame inside the room left for the axes' labels, the interior inside the frame's sunken edge, the
// hit test, and the scales both ways.
namespace sondral {

// A rectangle in client pixels: left and top inside, right and bottom just outside (as Windows has it).
struct PlotBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PlotBox&, const PlotBox&) = default;
};

// The room between a plot's window and its frame: the value labels left, the value unit above, the time or
// frequency labels below, the unit after the last mark right.
struct PlotMargins {
  int left = 52;
  int top = 22;
  int right = 16;
  int bottom = 18;
};

inline constexpr int plotEdgeWidth = 2;      // the sunken frame
inline constexpr int smallestPlotSide = 10;  // a plot keeps this much of each side in a window too small for it

// The frame in `area` less `margins`, at least smallestPlotSide wide and high (then reaching past the area).
[[nodiscard]] PlotBox PlotFrameIn(const PlotBox& area, const PlotMargins& margins);
// Where the plot maps its values: inside the frame's edge.
[[nodiscard]] PlotBox PlotInterior(const PlotBox& frame);
[[nodiscard]] bool Contains(const PlotBox& box, int x, int y);
// 0 at the interior's left, 1 at its right, clamped to that.
[[nodiscard]] double FractionAcross(const PlotBox& interior, int x);

// A value's pixel on an axis from `low` (at pixel `from`) to `high` (at `to`), rounded to the nearest; `from` for
// an empty or reversed axis.
[[nodiscard]] int PixelOf(double value, double low, double high, int from, int to);
// The value axis runs from `low` on the interior's last row to `high` on its first.
[[nodiscard]] int RowOf(const PlotBox& interior, double value, double low, double high);
// The value at row `y`, the inverse of RowOf, clamped to [low, high].
[[nodiscard]] double LevelAtRow(const PlotBox& interior, int y, double low, double high);

}  // namespace sondral
