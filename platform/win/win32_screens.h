#pragma once
// Screens over Win32: the monitor functions where the system has them (looked up at run time, since Windows 95
// has none), the primary screen alone elsewhere.
#include "platform/screens.h"

namespace sondral {

class Win32Screens : public Screens {
 public:
  std::vector<ScreenRect> Monitors() override;
  ScreenRect PrimaryWorkArea() override;
};

}  // namespace sondral
