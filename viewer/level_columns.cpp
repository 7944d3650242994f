/*
 * Reduces a spectrum's bins to pixel columns. When bins outnumber columns, each column keeps the
 * strongest level among its bins; otherwise each bin is placed at its own column.
 */
#include "viewer/level_columns.h"

#include <algorithm>
#include <cstdint>

namespace sondral {

std::vector<LevelPoint> LevelColumns(std::span<const double> levels, std::size_t width) {
  std::vector<LevelPoint> points;
  const std::uint64_t n = levels.size();
  if (n == 0 || width == 0) return points;
  if (n < width) {
    for (std::uint64_t i = 0; i < n; ++i) points.push_back({static_cast<std::size_t>(i * width / n), levels[i]});
    return points;
  }
  points.reserve(width);
  for (std::uint64_t c = 0; c < width; ++c) {
    // Column c takes the bins from c·n/width up to (c+1)·n/width, never an empty span since n >=
    // width; e.g. n = 10, width = 4 gives 0–2, 2–5, 5–7, 7–10.
    const auto begin = levels.begin() + static_cast<std::ptrdiff_t>(c * n / width);
    const auto end = levels.begin() + static_cast<std::ptrdiff_t>((c + 1) * n / width);
    points.push_back({static_cast<std::size_t>(c), *std::max_element(begin, end)});
  }
  return points;
}

}  // namespace sondral
