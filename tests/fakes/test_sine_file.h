#pragma once
// The program's own kind of sample file, made in memory: its header image and N + 1 samples of the test sine.
#include <cstdint>
#include <vector>

namespace sondral::testing {

// 16-bit, or (the upper byte, offset binary) 8-bit.
std::vector<std::uint8_t> TestSineFile(std::uint16_t bits, std::uint32_t rateHz, std::int32_t sampleSize);

}  // namespace sondral::testing
