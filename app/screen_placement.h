#pragma once
// Keeps the borderless bar where a mouse can reach it.
#include <cstdint>
#include <span>

#include "platform/screens.h"
#include "settings/control_bar.h"

namespace sondral {

// Pixels of the bar that must show on one monitor for its grip strips to be reachable.
inline constexpr std::int32_t minVisibleBarPixels = 10;

// The position itself when enough of the bar shows on some monitor; otherwise the nearest position
// inside the primary monitor's work area.
BarPosition ReachablePosition(BarPosition position, std::int32_t width, std::int32_t height,
                              std::span<const ScreenRect> monitors, const ScreenRect& primaryWorkArea);
// The same for the screens the system has now.
BarPosition ReachablePosition(BarPosition position, std::int32_t width, std::int32_t height, Screens& screens);

}  // namespace sondral
