/*
 * Lays the bar's five panels end to end inside the frame: a grip, three blocks and another grip,
 * either across or down.
 */
#include "ui/bar_layout.h"

namespace sondral {

std::array<PanelRect, barPanelCount> BarPanelRects(bool horizontal) {
  constexpr std::array<std::int32_t, barPanelCount> lengths{gripThickness, blockSize, blockSize, blockSize,
                                                            gripThickness};
  std::array<PanelRect, barPanelCount> rects{};
  // In the horizontal layout the left edges come out as 2, 12, 80, 148 and 216, and each panel is
  // 68 high.
  std::int32_t along = barFrameWidth;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    rects[i] = horizontal ? PanelRect{along, barFrameWidth, lengths[i], blockSize}
                          : PanelRect{barFrameWidth, along, blockSize, lengths[i]};
    along += lengths[i];
  }
  return rects;
}

}  // namespace sondral
