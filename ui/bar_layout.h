#pragma once
// Where the bar's five inner panels sit in each layout (pixels, relative to the bar).
#include <array>
#include <cstdint>

namespace sondral {

struct PanelRect {
  std::int32_t left, top, width, height;
  bool operator==(const PanelRect&) const = default;
};

// In docking order.
enum class BarPanel { LeftGrip, Values, Analysis, Commands, RightGrip };  // Panel2, Panel4, Panel5, Panel6, Panel3
inline constexpr int barPanelCount = 5;

inline constexpr std::int32_t barFrameWidth = 2;   // Panel1's raised bevel
inline constexpr std::int32_t gripThickness = 10;  // the two grips
inline constexpr std::int32_t blockSize = 68;      // the three blocks between them

// Horizontal: left to right; vertical: top to bottom; both in the order of BarPanel.
std::array<PanelRect, barPanelCount> BarPanelRects(bool horizontal);

}  // namespace sondral
