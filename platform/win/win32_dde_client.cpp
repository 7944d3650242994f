#include "platform/win/win32_dde_client.h"

#include "platform/win/callback_guard.h"

namespace sondral {
namespace {

// A string handle owned for one call.
class StringHandle {
 public:
  StringHandle(DWORD instance, const char* text)
      : instance_(instance), handle_(::DdeCreateStringHandleA(instance, text, CP_WINANSI)) {}
  StringHandle(const StringHandle&) = delete;
  StringHandle& operator=(const StringHandle&) = delete;
  ~StringHandle() {
    if (handle_) ::DdeFreeStringHandle(instance_, handle_);
  }
  HSZ Get() const { return handle_; }

 private:
  DWORD instance_;
  HSZ handle_;
};

}  // namespace

Win32DdeClient* Win32DdeClient::active_ = nullptr;

Win32DdeClient::~Win32DdeClient() {
  Disconnect();
  if (instance_) ::DdeUninitialize(instance_);
  if (active_ == this) active_ = nullptr;
}

bool Win32DdeClient::Initialize() {
  if (instance_) return true;
  active_ = this;
  if (::DdeInitializeA(&instance_, &Win32DdeClient::Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
    instance_ = 0;
    return false;
  }
  return true;
}

HDDEDATA CALLBACK Win32DdeClient::Callback(UINT type, UINT, HCONV conversation, HSZ, HSZ, HDDEDATA, ULONG_PTR,
                                           ULONG_PTR) {
  win::Guarded([&] {
    if (!active_) return;
    if (type == XTYP_XACT_COMPLETE) active_->Answered(conversation);
    if (type == XTYP_DISCONNECT) active_->Ended(conversation);
  });
  return nullptr;
}

void Win32DdeClient::Answered(HCONV conversation) {
  if (conversation != conversation_) return;
  // Wine leaves the conversation unable to complete another asynchronous transaction until this is called;
  // on Windows it has nothing left to abandon.
  ::DdeAbandonTransaction(instance_, conversation_, 0);
  inFlight_ = false;
  if (!SendNext()) waiting_.clear();
}

void Win32DdeClient::Ended(HCONV conversation) {
  if (conversation != conversation_) return;
  conversation_ = nullptr;
  waiting_.clear();
  inFlight_ = false;
}

bool Win32DdeClient::Connect(const char* service, const char* topic) {
  Disconnect();
  if (!Initialize()) return false;
  StringHandle serviceName(instance_, service);
  StringHandle topicName(instance_, topic);
  conversation_ = ::DdeConnect(instance_, serviceName.Get(), topicName.Get(), nullptr);
  return conversation_ != nullptr;
}

bool Win32DdeClient::SendNext() {
  if (inFlight_ || waiting_.empty()) return true;
  if (!conversation_) return false;
  const std::string command = std::move(waiting_.front());
  waiting_.pop_front();
  DWORD result = 0;
  HDDEDATA sent = ::DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(command.c_str())),
                                         static_cast<DWORD>(command.size() + 1), conversation_, nullptr, CF_TEXT,
                                         XTYP_EXECUTE, TIMEOUT_ASYNC, &result);
  inFlight_ = sent != nullptr;
  return inFlight_;
}

bool Win32DdeClient::ExecuteAsync(const std::string& command) {
  if (!conversation_) return false;
  waiting_.push_back(command);
  return SendNext();
}

void Win32DdeClient::Disconnect() {
  waiting_.clear();
  inFlight_ = false;
  if (!conversation_) return;
  HCONV conversation = conversation_;
  conversation_ = nullptr;
  ::DdeDisconnect(conversation);
}

}  // namespace sondral
