#pragma once
// Every access to the hardware goes through here, so the acquisition logic runs where no port may be touched:
// behind a port driver, with the processor's own instructions, against the simulated device, or with nothing.
#include <cstdint>
#include <span>

namespace sondral {

class PortAccess {
 public:
  virtual ~PortAccess() = default;
  virtual void OutByte(std::uint16_t port, std::uint8_t value) = 0;
  virtual std::uint8_t InByte(std::uint16_t port) = 0;
  // One uninterrupted string input: the reads follow each other with no processing between them.
  virtual void InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) = 0;
  virtual void DisableInterrupts() = 0;
  virtual void EnableInterrupts() = 0;
  // The minimal settling pause between a write and the read that depends on it.
  virtual void IoDelay() = 0;
};

// Interrupts off for one scope; they are enabled again on every way out, an exception included.
class InterruptsOff {
 public:
  explicit InterruptsOff(PortAccess& ports) : ports_(ports) { ports_.DisableInterrupts(); }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;
  ~InterruptsOff() { EnableNow(); }

  void EnableNow() {
    if (off_) ports_.EnableInterrupts();
    off_ = false;
  }
  // For a callee that takes over the stretch and enables the interrupts itself on every path.
  void HandOver() { off_ = false; }

 private:
  PortAccess& ports_;
  bool off_ = true;
};

}  // namespace sondral
