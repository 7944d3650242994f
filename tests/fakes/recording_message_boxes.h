#pragma once
// Remembers every message the logic showed, in order, instead of showing it.
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace sondral::testing {

class RecordingMessageBoxes : public MessageBoxes {
 public:
  std::vector<std::string> shown;
  void Show(std::string_view text) override { shown.emplace_back(text); }
};

}  // namespace sondral::testing
