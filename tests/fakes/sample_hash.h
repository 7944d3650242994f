#pragma once
// The FNV-1a hash of 16-bit samples as little-endian bytes: the fixture scripts record it, so a test knows it
// compares against the sample the fixture was made from.
#include <cstdint>
#include <vector>

namespace sondral::testing {

inline std::uint32_t Fnv1a(const std::vector<std::int16_t>& values) {
  std::uint32_t hash = 0x811C9DC5;
  for (const std::int16_t value : values) {
    const auto word = static_cast<std::uint16_t>(value);
    for (const std::uint8_t byte : {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)}) {
      hash = (hash ^ byte) * 0x01000193;
    }
  }
  return hash;
}

}  // namespace sondral::testing
