#pragma once
// Appending the fields of a file header as the file stores them, little-endian whatever the machine.
#include <cstdint>
#include <vector>

namespace sondral {

inline void AppendU16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  AppendU16(bytes, value & 0xFFFF);
  AppendU16(bytes, value >> 16);
}

}  // namespace sondral
