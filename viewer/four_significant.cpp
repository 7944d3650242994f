#include "viewer/four_significant.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

namespace sondral {

std::string FourSignificant(double value) {
  if (value == 0) value = 0;  // -0 reads as 0
  char text[64];
  // The rounded value's decimal exponent decides the form, so 9999.6 reads 1.000e+04 and never 10000.
  const std::to_chars_result scientific =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific, 3);
  std::string result(std::begin(text), scientific.ptr);
  const std::size_t e = result.find('e');
  if (e == std::string::npos) return result;  // not a number, or infinite
  const int exponent = std::atoi(result.c_str() + e + 1);
  if (exponent < -4 || exponent >= 4) return result;
  const std::to_chars_result fixed =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 3 - exponent);
  return std::string(std::begin(text), fixed.ptr);
}

}  // namespace sondral
