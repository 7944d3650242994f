#pragma once
// A line of read-only text (the system's STATIC control): read-outs that other programs and tests can read back
// as window text.
#include <string>

#include "wingui/child_window.h"

namespace sondral::win {

class StaticText : public ChildWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area
    bool alignRight = false;
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  std::string Text() const;
  // Repaints only when the text differs: read-outs under a moving pointer change many times a second.
  void SetText(const std::string& text);
};

}  // namespace sondral::win
