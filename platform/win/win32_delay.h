#pragma once
// `Delay` on the real message queue: sleeps until a message arrives or the time is up, dispatching messages
// through the application (its hooks included) meanwhile.
#include "platform/win/application.h"
#include "shell/delay.h"

namespace sondral::win {

class Win32Delayer : public Delayer {
 public:
  explicit Win32Delayer(Application& application) : application_(application) {}
  void Delay(std::uint32_t ms) override;

 private:
  Application& application_;
};

}  // namespace sondral::win
