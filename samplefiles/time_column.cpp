#include "samplefiles/time_column.h"

#include <cstring>

#include "samplefiles/exact_quotient.h"
#include "samplefiles/g_format.h"

namespace sondral {
namespace {

constexpr std::uint64_t msPerSecond = 1000;
constexpr std::uint64_t lowestDigits = 100000;    // six significant digits ...
constexpr std::uint64_t digitsLimit = 1000000;    // ... and one too many
constexpr int digitsExponent = 5;                 // the six digits are the time × 10^(5 - exponent10)

constexpr std::uint64_t Power(std::uint64_t base, int exponent) {
  std::uint64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= base;
  return value;
}

}  // namespace

TimeColumn::TimeColumn(std::uint32_t rateHz, std::uint32_t firstIndex) : rateHz_(rateHz), index_(firstIndex) {
  Locate();
}

// Times of one decade share the scale 10^(5 - exponent10); a new decade needs one division.
void TimeColumn::SetDecade(int exponent10) {
  const int scale = digitsExponent - exponent10;
  const std::uint64_t numerator = msPerSecond * index_ * (scale > 0 ? Power(10, scale) : 1);
  const std::uint64_t step = msPerSecond * (scale > 0 ? Power(10, scale) : 1);
  scaled_.exponent10 = exponent10;
  scaled_.denominator = std::uint64_t{rateHz_} * (scale < 0 ? Power(10, -scale) : 1);
  scaled_.quotient = numerator / scaled_.denominator;
  scaled_.remainder = numerator % scaled_.denominator;
  scaled_.stepQuotient = step / scaled_.denominator;
  scaled_.stepRemainder = step % scaled_.denominator;
}

void TimeColumn::Locate() {
  if (index_ == 0 || rateHz_ == 0) return;
  // Starting from the decade of whole milliseconds keeps every product within 64 bits: the scaled numerator is
  // below 10^6 × rate when scaling up, the scaled denominator below the time / 10^5 when scaling down.
  SetDecade(digitsExponent);
  while (scaled_.quotient >= digitsLimit) SetDecade(scaled_.exponent10 + 1);
  while (scaled_.quotient < lowestDigits) SetDecade(scaled_.exponent10 - 1);
}

void TimeColumn::Advance() {
  ++index_;
  if (index_ == 1) {
    Locate();
    return;
  }
  scaled_.quotient += scaled_.stepQuotient;
  scaled_.remainder += scaled_.stepRemainder;
  if (scaled_.remainder >= scaled_.denominator) {
    scaled_.remainder -= scaled_.denominator;
    ++scaled_.quotient;
  }
  if (scaled_.quotient >= digitsLimit) Locate();
}

// The double nearest to the time, printed by the general conversion: for the rare times whose sixth digit
// depends on the side of the tie on which that double falls.
char* TimeColumn::Exact(char* out) const {
  return FormatG(NearestDouble(msPerSecond * index_, rateHz_), out);
}

// The quotient lies exactly halfway between two six-digit numbers. When that halfway value is itself a double,
// it is the time's double and rounds to even; otherwise the double lies on one side of it.
char* TimeColumn::Tie(char* out) const {
  const int scale = digitsExponent - scaled_.exponent10;
  const bool halfwayIsDouble = scale <= 0 || (2 * scaled_.quotient + 1) % Power(5, scale) == 0;
  if (!halfwayIsDouble) return Exact(out);
  std::uint64_t digits = scaled_.quotient + (scaled_.quotient & 1);
  int exponent10 = scaled_.exponent10;
  if (digits == digitsLimit) {
    digits = lowestDigits;
    ++exponent10;
  }
  return LayOutG(false, static_cast<std::uint32_t>(digits), exponent10, out);
}

char* TimeColumn::Next(char* out) {
  if (rateHz_ == 0) {
    const char* text = index_ == 0 ? "-nan" : "inf";  // 0/0 and i/0 in floating point
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    out += length;
  } else if (index_ == 0) {
    *out++ = '0';
  } else {
    const std::uint64_t twice = 2 * scaled_.remainder;
    const std::uint64_t denominator = scaled_.denominator;
    // The double of the time is within 2^-53 of it, which moves the scaled value by less than 1.2e-10: only a
    // remainder that close to one half could round the other way (never while the denominator is below 2^31).
    const std::uint64_t distance = twice > denominator ? twice - denominator : denominator - twice;
    if (distance == 0) {
      out = Tie(out);
    } else if (distance <= denominator >> 31) {
      out = Exact(out);
    } else {
      std::uint64_t digits = scaled_.quotient + (twice > denominator ? 1 : 0);
      int exponent10 = scaled_.exponent10;
      if (digits == digitsLimit) {
        digits = lowestDigits;
        ++exponent10;
      }
      out = LayOutG(false, static_cast<std::uint32_t>(digits), exponent10, out);
    }
  }
  Advance();
  return out;
}

}  // namespace sondral
