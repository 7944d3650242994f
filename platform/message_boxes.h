#pragma once
// Lets logic tell the user something (a modal box with a fixed text) without a window, so tests can read it.
#include <string_view>

namespace sondral {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal: returns when the user has closed it.
  virtual void Show(std::string_view text) = 0;
};

}  // namespace sondral
