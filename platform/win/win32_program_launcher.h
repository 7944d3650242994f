#pragma once
// Starts an outside program shown without taking the focus, and waits (bounded, through the caller's wait, which
// processes our messages: a starting program may send us DDE messages meanwhile) until it has come up with a
// window, as the oldest start call did by waiting for the program to go idle.
#include "platform/program_launcher.h"

namespace sondral {

class Win32ProgramLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string& executablePath, const LaunchWait& wait) override;
};

}  // namespace sondral
