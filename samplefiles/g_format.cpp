#include "samplefiles/g_format.h"

#include <charconv>
#include <cstring>

namespace sondral {
namespace {

constexpr int significantDigits = 6;

struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs digitPairs;

void SixDigits(std::uint32_t digits, char* out) {
  std::memcpy(out, digitPairs.text + 2 * (digits / 10000), 2);
  std::memcpy(out + 2, digitPairs.text + 2 * (digits / 100 % 100), 2);
  std::memcpy(out + 4, digitPairs.text + 2 * (digits % 100), 2);
}

char* Exponent(int exponent10, char* out) {
  *out++ = 'e';
  *out++ = exponent10 < 0 ? '-' : '+';
  const unsigned magnitude = static_cast<unsigned>(exponent10 < 0 ? -exponent10 : exponent10);
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(out, digitPairs.text + 2 * (magnitude % 100), 2);
  return out + 2;
}

}  // namespace

char* FormatG(double value, char* out) {
  // libstdc++'s conversion with a precision is exact (it rounds the binary value itself, ties to even) and
  // does not go through the C runtime.
  return std::to_chars(out, out + maxGTextLength, value, std::chars_format::general, significantDigits).ptr;
}

char* LayOutG(bool negative, std::uint32_t digits, int exponent10, char* out) {
  char d[significantDigits];
  SixDigits(digits, d);
  int kept = significantDigits;
  while (d[kept - 1] == '0') --kept;  // d[0] is never '0'
  if (negative) *out++ = '-';
  if (exponent10 >= significantDigits || exponent10 < -4) {
    *out++ = d[0];
    if (kept > 1) {
      *out++ = '.';
      std::memcpy(out, d + 1, static_cast<std::size_t>(kept - 1));
      out += kept - 1;
    }
    return Exponent(exponent10, out);
  }
  if (exponent10 < 0) {
    const std::size_t zeros = static_cast<std::size_t>(-exponent10 - 1);
    std::memcpy(out, "0.0000", 2 + zeros);
    out += 2 + zeros;
    std::memcpy(out, d, significantDigits);
    return out + kept;
  }
  // Fixed with a whole part: write every digit and the point, then end after the last one that counts.
  const int whole = exponent10 + 1;
  std::memcpy(out, d, static_cast<std::size_t>(whole));
  out[whole] = '.';
  std::memcpy(out + whole + 1, d + whole, static_cast<std::size_t>(significantDigits - whole));
  return kept > whole ? out + kept + 1 : out + whole;
}

}  // namespace sondral
