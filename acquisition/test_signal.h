#pragma once
// The test sine synthesised instead of acquiring: a period of about 128 samples. The constants are exactly
// 3.14159 (not pi) and 1/64, which the expected samples depend on.
#include <cstdint>

namespace sondral {

// Unsigned 8-bit sample i, 2 .. 253.
std::uint8_t TestSample8(std::int64_t i);
// Signed 16-bit sample i, -32765 .. +32765.
std::int16_t TestSample16(std::int64_t i);

}  // namespace sondral
