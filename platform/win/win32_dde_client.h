#pragma once
// Our DDEML client conversation: connect, execute commands asynchronously, disconnect. Commands are handed to
// DDEML one at a time, each as soon as the one before is answered (the answers arrive as window messages, so the
// caller waits for them with Delay), so they reach the server in order.
#include <windows.h>
#include <ddeml.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/dde_client.h"

namespace sondral {

class Win32DdeClient : public DdeClient {
 public:
  Win32DdeClient() = default;
  Win32DdeClient(const Win32DdeClient&) = delete;
  Win32DdeClient& operator=(const Win32DdeClient&) = delete;
  ~Win32DdeClient() override;

  bool Connect(const char* service, const char* topic) override;
  bool ExecuteAsync(const std::string& command) override;
  std::size_t Outstanding() const override { return waiting_.size() + (inFlight_ ? 1 : 0); }
  void Disconnect() override;
  bool Connected() const override { return conversation_ != nullptr; }

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data,
                                    ULONG_PTR data1, ULONG_PTR data2);
  [[nodiscard]] bool Initialize();
  [[nodiscard]] bool SendNext();
  void Answered(HCONV conversation);
  void Ended(HCONV conversation);

  DWORD instance_ = 0;
  HCONV conversation_ = nullptr;
  std::deque<std::string> waiting_;  // commands not yet handed to DDEML
  bool inFlight_ = false;            // one command handed over and not yet answered
  static Win32DdeClient* active_;    // DDEML's callback carries no context; one client per process
};

}  // namespace sondral
