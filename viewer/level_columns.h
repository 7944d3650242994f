#pragma once
// The spectrum as the viewer draws it across a given number of pixel columns: the strongest level of the bins in
// each column, so no peak falls between columns when there are more bins than pixels.
#include <cstddef>
#include <span>
#include <vector>

namespace sondral {

struct LevelPoint {
  std::size_t column = 0;
  double level = 0;
};

// `levels`: the bins shown, n of them, across `width` columns; the columns split the bins as MakeEnvelope splits
// samples (n >= width: one point per column, the greatest level of its bins; n < width: one point per bin, at
// column i × width / n).
[[nodiscard]] std::vector<LevelPoint> LevelColumns(std::span<const double> levels, std::size_t width);

}  // namespace sondral
