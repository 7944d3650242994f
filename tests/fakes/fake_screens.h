#pragma once
// Screens as a test lays them out.
#include <vector>

#include "platform/screens.h"

namespace sondral {

class FakeScreens : public Screens {
 public:
  std::vector<ScreenRect> monitors;
  ScreenRect workArea{};
  std::vector<ScreenRect> Monitors() override { return monitors; }
  ScreenRect PrimaryWorkArea() override { return workArea; }
};

}  // namespace sondral
