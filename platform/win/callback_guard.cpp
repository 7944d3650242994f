#include "platform/win/callback_guard.h"

#include <windows.h>

#include <stdexcept>

namespace sondral::win {
namespace {

std::function<void(const std::exception&)>& Display() {
  static std::function<void(const std::exception&)> display;
  return display;
}

void Show(const std::exception& error) {
  if (Display()) {
    Display()(error);
  } else {
    ::MessageBoxA(nullptr, error.what(), nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  }
}

}  // namespace

void SetExceptionDisplay(std::function<void(const std::exception&)> display) { Display() = std::move(display); }

void ShowCaughtException() noexcept {
  // The display's message loop runs our handlers; one that fails again while it is up (a paint, a timer) would
  // stack a display per message. The first one stands for the others.
  static bool showing = false;
  if (showing) return;
  showing = true;
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      Show(error);
    } catch (...) {
      Show(std::runtime_error("Unknown exception"));
    }
  } catch (...) {
    // Nothing more can be shown: no memory for the text, or the display itself failed.
  }
  showing = false;
}

}  // namespace sondral::win
