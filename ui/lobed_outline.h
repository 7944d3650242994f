#pragma once
// The farewell splash's scalloped outline: an ellipse whose radius swings between 94 % and 100 %
// twenty times around.
#include <cstdint>
#include <vector>

namespace sondral {

struct OutlinePoint {
  std::int32_t x, y;  // client coordinates
  bool operator==(const OutlinePoint&) const = default;
};

inline constexpr int outlinePointCount = 360;

// n + 1 points around a client area of the given size (the last one closes the figure).
std::vector<OutlinePoint> BuildLobedOutline(std::int32_t clientWidth, std::int32_t clientHeight,
                                            int n = outlinePointCount);

}  // namespace sondral
