#pragma once
// The double nearest to a quotient of integers, computed with integers alone. The 32-bit build's x87 unit rounds
// a division to 64 bits and then again to 53, which now and then lands one unit off the correctly rounded value;
// the sample files must hold the same numbers in every build.
#include <cstdint>

namespace sondral {

// numerator × 2^exponent2 / denominator, rounded to nearest with ties to even. denominator is 1 to 2^63 - 1;
// the result must be a normal double (or 0).
double NearestDouble(std::uint64_t numerator, std::uint64_t denominator, int exponent2 = 0);

}  // namespace sondral
