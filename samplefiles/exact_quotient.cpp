#include "samplefiles/exact_quotient.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sondral {
namespace {
constexpr int keptBits = 54;  // the 53 bits of a double's significand and the rounding bit below them
}

double NearestDouble(std::uint64_t numerator, std::uint64_t denominator, int exponent2) {
  if (numerator == 0) return 0.0;
  std::uint64_t quotient = numerator / denominator;
  std::uint64_t remainder = numerator % denominator;
  bool sticky = false;  // some bit below the rounding bit is set
  const int width = std::bit_width(quotient);
  if (width > keptBits) {
    const int dropped = width - keptBits;
    sticky = (quotient & ((std::uint64_t{1} << dropped) - 1)) != 0;
    quotient >>= dropped;
    exponent2 += dropped;
  } else {
    // Long division, as many bits at a time as the remainder (below the denominator) can be shifted within 64
    // bits: a few steps instead of one per bit. No step adds more bits than are missing.
    const int room = 64 - static_cast<int>(std::bit_width(denominator));
    int missing = keptBits - width;
    while (missing > 0) {
      const int bits = std::min(room, missing);
      remainder <<= bits;
      quotient = quotient << bits | remainder / denominator;
      remainder %= denominator;
      exponent2 -= bits;
      missing = keptBits - static_cast<int>(std::bit_width(quotient));
    }
  }
  sticky = sticky || remainder != 0;
  std::uint64_t significand = quotient >> 1;
  const bool roundBit = (quotient & 1) != 0;
  if (roundBit && (sticky || (significand & 1) != 0)) ++significand;  // may reach 2^53: still exact
  return std::ldexp(static_cast<double>(significand), exponent2 + 1);
}

}  // namespace sondral
