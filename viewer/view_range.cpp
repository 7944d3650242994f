/*
 * Keeps the first index and the count of the window a plot shows into a sequence of `total` items.
 * Zoom and pan each work out a fractional first position, and Place rounds and clamps it so that
 * the window never reaches past either end.
 */
#include "viewer/view_range.h"

#include <algorithm>
#include <cmath>

namespace sondral {

ViewRange::ViewRange(std::size_t total, std::size_t minimumCount)
    : total_(total), minimumCount_(std::max<std::size_t>(1, std::min(minimumCount, total))), count_(total) {}

void ViewRange::ZoomAbout(double anchor, double factor) {
  // `!(factor > 0)` also rejects NaN.
  if (total_ == 0 || !(factor > 0)) return;
  anchor = std::clamp(anchor, 0.0, 1.0);
  const double anchored = PositionAt(anchor);
  const double wanted = std::round(static_cast<double>(count_) * factor);
  count_ =
      static_cast<std::size_t>(std::clamp(wanted, static_cast<double>(minimumCount_), static_cast<double>(total_)));
  // With count 1000, first 0, anchor 0.5 and factor 0.5: `anchored` is 500, the count becomes 500,
  // and first becomes 500 - 250 = 250.
  Place(anchored - anchor * static_cast<double>(count_));
}

void ViewRange::PanFrom(std::size_t startFirst, long pixels, std::size_t width) {
  if (width == 0) return;
  // Items per pixel is count / width. A drag to the right lowers `first`, so the items follow the
  // pointer.
  const double shift = static_cast<double>(pixels) * static_cast<double>(count_) / static_cast<double>(width);
  Place(static_cast<double>(startFirst) - shift);
}

void ViewRange::ShowAll() {
  first_ = 0;
  count_ = total_;
}

double ViewRange::PositionAt(double fraction) const {
  return static_cast<double>(first_) + fraction * static_cast<double>(count_);
}

void ViewRange::Place(double first) {
  // `count_` never exceeds `total_`: the constructor sets it to `total_` and ZoomAbout clamps it.
  // So `last` does not wrap.
  const double last = static_cast<double>(total_ - count_);
  first_ = static_cast<std::size_t>(std::clamp(std::round(first), 0.0, last));
}

}  // namespace sondral
