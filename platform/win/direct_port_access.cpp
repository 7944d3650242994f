/*
 * Runs the x86 port and interrupt-flag instructions inline, one instruction or instruction string
 * per method, with no check that the system permits them.
 */
#include "platform/win/direct_port_access.h"

namespace sondral::win {

void DirectPortAccess::OutByte(std::uint16_t port, std::uint8_t value) {
  asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

std::uint8_t DirectPortAccess::InByte(std::uint16_t port) {
  std::uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void DirectPortAccess::InBytes(std::uint16_t port, std::span<std::uint8_t> bytes) {
  std::uint8_t* destination = bytes.data();
  std::size_t count = bytes.size();
  // rep insb reads `count` bytes from the port into `destination` and advances it; cld makes it
  // move upward, and both registers change, hence the +D and +c constraints.
  asm volatile("cld\n\trep insb" : "+D"(destination), "+c"(count) : "d"(port) : "memory");
}

void DirectPortAccess::DisableInterrupts() { asm volatile("cli" ::: "memory"); }

void DirectPortAccess::EnableInterrupts() { asm volatile("sti" ::: "memory"); }

void DirectPortAccess::IoDelay() { asm volatile("outb %%al, $0x80" : : "a"(0)); }

}  // namespace sondral::win
