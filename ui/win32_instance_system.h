#pragma once
// The single-instance marker and window search over Win32.
#include "platform/win/unique_handle.h"
#include "shell/single_instance.h"

namespace sondral {

class Win32InstanceSystem : public InstanceSystem {
 public:
  bool MarkerExisted() override;
  WindowId FindTopLevel(const char* className, const char* caption) override;
  void ShowAndBringForward(WindowId window) override;

 private:
  win::KernelHandle marker_;  // held for the life of the process; the system removes it at exit
};

}  // namespace sondral
