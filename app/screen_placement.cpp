/*
 * Checks the bar's rectangle against every monitor and keeps the position if one shows enough of
 * it; otherwise each axis is clamped into the primary work area. The second overload only fetches
 * the current screens for the first.
 */
#include "app/screen_placement.h"

#include <algorithm>

namespace sondral {
namespace {

bool ShowsEnough(const ScreenRect& bar, const ScreenRect& monitor) {
  // The overlap on each axis is negative when the rectangles miss each other; both must reach
  // minVisibleBarPixels.
  const std::int64_t width = std::int64_t{std::min(bar.right, monitor.right)} - std::max(bar.left, monitor.left);
  const std::int64_t height = std::int64_t{std::min(bar.bottom, monitor.bottom)} - std::max(bar.top, monitor.top);
  return width >= minVisibleBarPixels && height >= minVisibleBarPixels;
}

// Area 0..1920 and width 228: start 1900 becomes 1692, and start -50 becomes 0.
std::int32_t ClampInto(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high) {
  // A bar larger than the area keeps its left or top edge on the area.
  return std::max(low, std::min(start, high - length));
}

}  // namespace

BarPosition ReachablePosition(BarPosition position, std::int32_t width, std::int32_t height,
                              std::span<const ScreenRect> monitors, const ScreenRect& primaryWorkArea) {
  // Wide arithmetic: a damaged record may hold any int32.
  const auto edge = [](std::int32_t start, std::int32_t length) {
    // A start near INT32_MAX then gives an edge of INT32_MAX rather than a wrapped negative one.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{start} + length, INT32_MIN, INT32_MAX));
  };
  const ScreenRect bar{position.left, position.top, edge(position.left, width), edge(position.top, height)};
  for (const ScreenRect& monitor : monitors) {
    if (ShowsEnough(bar, monitor)) return position;
  }
  return {ClampInto(position.left, width, primaryWorkArea.left, primaryWorkArea.right),
          ClampInto(position.top, height, primaryWorkArea.top, primaryWorkArea.bottom)};
}

BarPosition ReachablePosition(BarPosition position, std::int32_t width, std::int32_t height, Screens& screens) {
  const std::vector<ScreenRect> monitors = screens.Monitors();
  return ReachablePosition(position, width, height, monitors, screens.PrimaryWorkArea());
}

}  // namespace sondral
