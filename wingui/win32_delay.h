#pragma once
// `Delay` on the real message queue: sleeps until a message arrives or the time is up, dispatching messages
// through the application (its hooks included) meanwhile.
#include "platform/delay.h"
#include "wingui/application.h"

namespace sondral::win {

class Win32Delayer : public Delayer, private MessagePump {
 public:
  explicit Win32Delayer(Application& application) : application_(application) {}
  void Delay(std::uint32_t ms) override { PumpDelay(*this, ms); }

 private:
  std::uint32_t TickCountMs() override { return ::GetTickCount(); }
  void ProcessMessages() override { application_.ProcessMessages(); }
  void WaitForMessage(std::uint32_t timeoutMs) override {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
  }

  Application& application_;
};

}  // namespace sondral::win
