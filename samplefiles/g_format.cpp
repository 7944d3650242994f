#include "samplefiles/g_format.h"

#include <charconv>
#include <cstring>

namespace sondral {
namespace {
constexpr int significantDigits = 6;
}

char* FormatG(double value, char* out) {
  // libstdc++'s conversion with a precision is exact (it rounds the binary value itself, ties to even) and
  // does not go through the C runtime.
  return std::to_chars(out, out + maxGTextLength, value, std::chars_format::general, significantDigits).ptr;
}

DigitsLayout::DigitsLayout(int exponent10)
    : kind_(Kind::WholePart), whole_(exponent10 + 1), prefix_(0), exponentText_(0), exponentLength_(0) {
  if (exponent10 >= significantDigits || exponent10 < -4) {
    kind_ = Kind::Exponent;
    whole_ = 1;
    char text[sizeof exponentText_] = {'e', exponent10 < 0 ? '-' : '+'};
    const int magnitude = exponent10 < 0 ? -exponent10 : exponent10;
    int length = 2;
    if (magnitude >= 100) text[length++] = static_cast<char>('0' + magnitude / 100);
    text[length++] = static_cast<char>('0' + magnitude / 10 % 10);
    text[length++] = static_cast<char>('0' + magnitude % 10);
    std::memcpy(&exponentText_, text, sizeof text);
    exponentLength_ = length;
  } else if (exponent10 < 0) {
    kind_ = Kind::FractionOnly;
    whole_ = 1 - exponent10;  // "0." and the zeros after the point
    std::memcpy(&prefix_, "0.000000", sizeof prefix_);
    prefix_ &= (std::uint64_t{1} << (8 * whole_)) - 1;
  }
  wholeMask_ = (std::uint64_t{1} << (8 * whole_)) - 1;
  pointAtWhole_ = std::uint64_t{'.'} << (8 * whole_);
}

char* LayOutG(bool negative, std::uint32_t digits, int exponent10, char* out) {
  if (negative) *out++ = '-';
  return DigitsLayout(exponent10).Apply(digits, out);
}

}  // namespace sondral
