#pragma once
// The single-instance marker and window search over Win32.
#include <string>
#include <utility>

#include "platform/instance_system.h"
#include "platform/win/unique_handle.h"

namespace sondral {

class Win32InstanceSystem : public InstanceSystem {
 public:
  // `markerName`: the named semaphore every instance creates.
  explicit Win32InstanceSystem(std::string markerName) : markerName_(std::move(markerName)) {}
  bool MarkerExisted() override;
  WindowId FindTopLevel(const char* className, const char* caption) override;
  void ShowAndBringForward(WindowId window) override;

 private:
  std::string markerName_;
  win::KernelHandle marker_;  // held for the life of the process; the system removes it at exit
};

}  // namespace sondral
