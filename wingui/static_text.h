#pragma once
// A line of read-only text (the system's STATIC control): read-outs that other programs and tests can read back
// as window text.
#include <string>

#include "wingui/child_window.h"

namespace sondral::win {

class StaticText : public ChildWindow {
 public:
  [[nodiscard]] bool Create(HWND parent, const RECT& bounds, bool alignRight = false);
  std::string Text() const;
  // Repaints only when the text differs: read-outs under a moving pointer change many times a second.
  void SetText(const std::string& text);
};

}  // namespace sondral::win
