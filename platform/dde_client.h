#pragma once
// Our side of a DDE conversation that carries execute commands only, so the commands sent can be recorded.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sondral {

class DdeClient {
 public:
  virtual ~DdeClient() = default;
  // Opens a conversation (closing any open one first); false when no server answered.
  [[nodiscard]] virtual bool Connect(const char* service, const char* topic) = 0;
  // Sends one execute transaction asynchronously and returns at once; commands reach the server in order.
  // False when it could not even be handed over (no conversation).
  [[nodiscard]] virtual bool ExecuteAsync(const std::string& command) = 0;
  // Commands sent and not yet answered by the server, the one under way included.
  virtual std::size_t Outstanding() const = 0;
  // Closing a conversation that is not open does nothing.
  virtual void Disconnect() = 0;
  virtual bool Connected() const = 0;
};

}  // namespace sondral
