#include "app/single_instance.h"

#include "app/constants.h"

namespace sondral {

StartDecision DecideStart(InstanceSystem& system) {
  if (!system.MarkerExisted()) return StartDecision::RunThisInstance;
  const InstanceSystem::WindowId bar = system.FindTopLevel(barWindowClass, barWindowCaption);
  const InstanceSystem::WindowId splash = system.FindTopLevel(splashWindowClass, splashWindowCaption);
  // A bar that is still being created or already gone is not found; the hand-over is then quiet.
  if (splash == 0 && bar != 0) system.ShowAndBringForward(bar);
  return StartDecision::HandedOver;
}

}  // namespace sondral
