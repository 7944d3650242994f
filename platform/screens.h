#pragma once
// The monitors and the primary work area, so where the bar may stand is decided for any arrangement of screens
// without one.
#include <cstdint>
#include <vector>

namespace sondral {

struct ScreenRect {
  std::int32_t left, top, right, bottom;  // pixels, right and bottom exclusive
};

class Screens {
 public:
  virtual ~Screens() = default;
  // Every monitor's rectangle on the virtual screen; at least the primary one.
  virtual std::vector<ScreenRect> Monitors() = 0;
  // The primary monitor less the taskbar and other docked bars.
  virtual ScreenRect PrimaryWorkArea() = 0;
};

}  // namespace sondral
