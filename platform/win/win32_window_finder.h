#pragma once
// Other programs' windows through Win32. Every message to another program has a bound, so a hung program
// cannot hold the bar.
#include "platform/window_finder.h"

namespace sondral {

class Win32WindowFinder : public WindowFinder {
 public:
  WindowId FindTopLevel(const char* className, const char* title) override;
  WindowId FindChild(WindowId parent, const char* className, const char* title) override;
  bool SetForeground(WindowId window) override;
  bool ShowMaximized(WindowId window) override;
  bool HasVisibleStyle(WindowId window) override;
  void PressButton(WindowId button) override;
  void Close(WindowId window) override;
  void SetText(WindowId window, const std::string& text) override;
  WindowId TopLevelAt(std::int32_t x, std::int32_t y) override;
  std::uint32_t ProcessOf(WindowId window) override;
};

}  // namespace sondral
