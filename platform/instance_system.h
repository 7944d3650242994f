#pragma once
// What a start needs of the system to find and wake a running instance, so the hand-over is tested without a
// second process.
#include <cstdint>

namespace sondral {

class InstanceSystem {
 public:
  using WindowId = std::uintptr_t;  // 0: none
  virtual ~InstanceSystem() = default;
  // Creates the marker; true when it existed already (another instance runs).
  virtual bool MarkerExisted() = 0;
  virtual WindowId FindTopLevel(const char* className, const char* caption) = 0;
  // Plain show (command 5), then foreground.
  virtual void ShowAndBringForward(WindowId window) = 0;
};

}  // namespace sondral
