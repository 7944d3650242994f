#pragma once
// Single-precision steps that round to 32 bits after every operation on every build: the 32-bit build's x87
// would otherwise keep extra bits, and the shades and arc ends depend on the rounding.
namespace sondral {

inline float Single(float value) {
  volatile float stored = value;
  return stored;
}

}  // namespace sondral
