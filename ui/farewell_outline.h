#pragma once
// The farewell splash's outline as the splash takes it: built once, and when its points cannot be allocated the
// user is told "Not Enough Memory!" and the splash keeps its rectangle (no points, no band).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/message_boxes.h"
#include "ui/lobed_outline.h"

namespace sondral {

using OutlineBuilder = std::function<std::vector<OutlinePoint>(std::int32_t clientWidth, std::int32_t clientHeight)>;

// The points, or none after the message. `build` makes them (BuildLobedOutline in the program).
std::vector<OutlinePoint> BuildFarewellOutline(std::int32_t clientWidth, std::int32_t clientHeight,
                                               MessageBoxes& messages, const OutlineBuilder& build);

}  // namespace sondral
