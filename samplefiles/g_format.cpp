#include "samplefiles/g_format.h"

#include <charconv>

namespace sondral {
namespace {
constexpr int significantDigits = 6;
}

char* FormatG(double value, char* out) {
  // libstdc++'s conversion with a precision is exact (it rounds the binary value itself, ties to even) and
  // does not go through the C runtime.
  return std::to_chars(out, out + maxGTextLength, value, std::chars_format::general, significantDigits).ptr;
}

DigitsLayout::DigitsLayout(int exponent10) : exponent10_(exponent10), whole_(0), wholeMask_(0), pointAtWhole_(0) {
  if (exponent10 >= significantDigits || exponent10 < -4) {
    kind_ = Kind::Exponent;
  } else if (exponent10 < 0) {
    kind_ = Kind::FractionOnly;
    whole_ = 1 - exponent10;  // "0." and the zeros after the point
  } else {
    kind_ = Kind::WholePart;
    whole_ = exponent10 + 1;
    wholeMask_ = (std::uint64_t{1} << (8 * whole_)) - 1;
    pointAtWhole_ = std::uint64_t{'.'} << (8 * whole_);
  }
}

char* DigitsLayout::WithExponent(std::uint64_t word, int kept, char* out) const {
  char digits[8];
  std::memcpy(digits, &word, sizeof word);
  *out++ = digits[0];
  if (kept > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, static_cast<std::size_t>(kept - 1));
    out += kept - 1;
  }
  *out++ = 'e';
  *out++ = exponent10_ < 0 ? '-' : '+';
  const int magnitude = exponent10_ < 0 ? -exponent10_ : exponent10_;
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

char* LayOutG(bool negative, std::uint32_t digits, int exponent10, char* out) {
  if (negative) *out++ = '-';
  return DigitsLayout(exponent10).Apply(digits, out);
}

}  // namespace sondral
