#pragma once
// Lets the analysis drivers find and act on the outside programs' windows without a window system, so every
// sequence they send can be checked in a test.
#include <cstdint>
#include <string>

namespace sondral {

// A window of any program; noWindow when a search found nothing.
using WindowId = std::uintptr_t;
inline constexpr WindowId noWindow = 0;

class WindowFinder {
 public:
  virtual ~WindowFinder() = default;
  // A top-level window by class and whole title; nullptr matches any.
  virtual WindowId FindTopLevel(const char* className, const char* title) = 0;
  // The first child of `parent` (never noWindow: callers skip the step instead) by class and caption.
  virtual WindowId FindChild(WindowId parent, const char* className, const char* title) = 0;
  [[nodiscard]] virtual bool SetForeground(WindowId window) = 0;
  // Shows the window maximised; true when it exists and was visible before.
  [[nodiscard]] virtual bool ShowMaximized(WindowId window) = 0;
  // The WS_VISIBLE style bit.
  [[nodiscard]] virtual bool HasVisibleStyle(WindowId window) = 0;
  // BM_CLICK, WM_CLOSE and WM_SETTEXT; bounded, so a hung program cannot hold us.
  virtual void PressButton(WindowId button) = 0;
  virtual void Close(WindowId window) = 0;
  virtual void SetText(WindowId window, const std::string& text) = 0;
  // The top-level window under a screen point, and the process a window belongs to (0: none).
  virtual WindowId TopLevelAt(std::int32_t x, std::int32_t y) = 0;
  virtual std::uint32_t ProcessOf(WindowId window) = 0;
};

}  // namespace sondral
