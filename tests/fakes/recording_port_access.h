#pragma once
// A port layer that writes down every access ("out 37a 02", "in 379", "insb 37c 5", "cli", "sti", "delay") and
// answers reads from a script per port (then a steady value, then 0xFF).
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/port_access.h"

namespace sondral::testing {

class RecordingPortAccess : public PortAccess {
 public:
  std::vector<std::string> traffic;
  std::map<std::uint16_t, std::deque<std::uint8_t>> script;  // read once each, in order
  std::map<std::uint16_t, std::uint8_t> steady;              // after the script runs out
  bool interruptsEnabled = true;

  void OutByte(std::uint16_t port, std::uint8_t value) override { Note("out %x %02x", port, value); }
  std::uint8_t InByte(std::uint16_t port) override {
    Note("in %x", port);
    return Next(port);
  }
  void InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) override {
    Note("insb %x %u", port, static_cast<unsigned>(bytes.size()));
    for (std::uint8_t& byte : bytes) byte = Next(port);
  }
  void DisableInterrupts() override {
    traffic.emplace_back("cli");
    interruptsEnabled = false;
  }
  void EnableInterrupts() override {
    traffic.emplace_back("sti");
    interruptsEnabled = true;
  }
  void IoDelay() override { traffic.emplace_back("delay"); }

 private:
  std::uint8_t Next(std::uint16_t port) {
    auto& queue = script[port];
    if (!queue.empty()) {
      const std::uint8_t value = queue.front();
      queue.pop_front();
      return value;
    }
    const auto found = steady.find(port);
    return found == steady.end() ? 0xFF : found->second;
  }
  void Note(const char* format, unsigned port, unsigned value = 0) {
    char line[32];
    std::snprintf(line, sizeof line, format, port, value);
    traffic.emplace_back(line);
  }
};

}  // namespace sondral::testing
