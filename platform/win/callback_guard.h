#pragma once
// No exception may leave a callback of ours into the system. The release unwinds with DWARF tables, which cannot
// pass the system's own frames: an exception escaping a window procedure, timer procedure, enumeration or DDE
// callback would end the program there. Each such callback runs its body through Guarded, which shows the
// exception the way start-up shows one and lets the program go on.
#include <exception>
#include <functional>
#include <utility>

namespace sondral::win {

// How a caught exception is shown; the application sets its own display while it runs (a message box before).
void SetExceptionDisplay(std::function<void(const std::exception&)> display);

// Inside a catch block: shows the exception being handled.
void ShowCaughtException() noexcept;

// Runs `body`; after an exception, shows it and answers `onException`.
template <typename Result, typename Body>
Result Guarded(Result onException, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    ShowCaughtException();
    return onException;
  }
}

template <typename Body>
void Guarded(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
    ShowCaughtException();
  }
}

}  // namespace sondral::win
