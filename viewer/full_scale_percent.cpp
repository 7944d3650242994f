#include "viewer/full_scale_percent.h"

#include <cmath>

namespace sondral {

double PercentOfFullScale(const WaveFormat& format, double heldValue) {
  if (format.floatingPoint) return heldValue * 100.0;
  // 2^(bits-1) / 100 rounds to the same double as the decimal 327.68 (16-bit) and its kin.
  return heldValue / (std::ldexp(1.0, format.bitsPerSample - 1) / 100.0);
}

}  // namespace sondral
