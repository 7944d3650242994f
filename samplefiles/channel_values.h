#pragma once
// One channel's samples as the viewer holds them: in the narrowest type that keeps every value as stored (8-bit as
// 8-bit, 24-bit in 32), so that a file's samples take no more memory than the file.
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace sondral {

// 8-bit: stored less 128 (offset binary made signed). 16, 24 and 32 bits: as stored, 24-bit sign-extended.
// 32-bit float: as stored.
using ChannelValues =
    std::variant<std::vector<std::int8_t>, std::vector<std::int16_t>, std::vector<std::int32_t>, std::vector<float>>;

[[nodiscard]] std::size_t ValueCount(const ChannelValues& values);
[[nodiscard]] double ValueAt(const ChannelValues& values, std::size_t index);

// The least and the greatest value of a channel; equal for a channel that never changes.
struct ValueExtremes {
  double min = 0;
  double max = 0;
  friend bool operator==(const ValueExtremes&, const ValueExtremes&) = default;
};

}  // namespace sondral
