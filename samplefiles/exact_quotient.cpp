#include "samplefiles/exact_quotient.h"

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
    // Long division, one bit at a time; remainder < denominator < 2^63 cannot overflow when doubled.
    while (std::bit_width(quotient) < keptBits) {
      remainder <<= 1;
      quotient <<= 1;
      if (remainder >= denominator) {
        remainder -= denominator;
        quotient |= 1;
      }
      --exponent2;
    }
  }
  sticky = sticky || remainder != 0;
  std::uint64_t significand = quotient >> 1;
  const bool roundBit = (quotient & 1) != 0;
  if (roundBit && (sticky || (significand & 1) != 0)) ++significand;  // may reach 2^53: still exact
  return std::ldexp(static_cast<double>(significand), exponent2 + 1);
}

}  // namespace sondral
