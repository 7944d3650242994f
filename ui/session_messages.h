#pragma once
// The program's messages, which go elsewhere (the debugger's output) once the session ends: the system ends the
// process whatever is shown, and nobody could answer a box while it does.
#include <string_view>

#include "platform/message_boxes.h"

namespace sondral {

class SessionMessages : public MessageBoxes {
 public:
  SessionMessages(MessageBoxes& boxes, MessageBoxes& afterSessionEnd)
      : boxes_(boxes), afterSessionEnd_(afterSessionEnd) {}
  void Show(std::string_view text) override { (sessionEnded_ ? afterSessionEnd_ : boxes_).Show(text); }
  // From now on, every message goes to `afterSessionEnd`.
  void EndSession() { sessionEnded_ = true; }

 private:
  MessageBoxes& boxes_;
  MessageBoxes& afterSessionEnd_;
  bool sessionEnded_ = false;
};

}  // namespace sondral
