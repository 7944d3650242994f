#pragma once
// Starts an outside program shown without taking the focus, and waits (bounded, processing our messages) until
// it has come up with a window, as the oldest start call did by waiting for the program to go idle.
#include <cstdint>
#include <functional>

#include "platform/program_launcher.h"

namespace sondral {

class Win32ProgramLauncher : public ProgramLauncher {
 public:
  // `delay` waits while processing window messages: a starting program may send us DDE messages meanwhile.
  explicit Win32ProgramLauncher(std::function<void(std::uint32_t ms)> delay) : delay_(std::move(delay)) {}
  bool Start(const std::string& executablePath) override;

 private:
  std::function<void(std::uint32_t)> delay_;
};

}  // namespace sondral
