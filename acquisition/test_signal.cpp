/*
 * Both samples come from the same phase, i × 3.14159 / 64; at i = 0 the 8-bit sample is 128 and
 * the 16-bit one is 0.
 */
#include "acquisition/test_signal.h"

#include <cmath>

namespace sondral {
namespace {
double Phase(std::int64_t i) { return static_cast<double>(i) * 3.14159 * 0.015625; }
}  // namespace

std::uint8_t TestSample8(std::int64_t i) {
  return static_cast<std::uint8_t>(static_cast<int>((std::sin(Phase(i)) + 1.0) * 126.0 + 2.0));
}

std::int16_t TestSample16(std::int64_t i) {
  return static_cast<std::int16_t>(static_cast<int>(std::floor(std::sin(Phase(i)) * 32765.0 + 0.5)));
}

}  // namespace sondral
