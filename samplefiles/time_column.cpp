#include "samplefiles/time_column.h"

#include <cstring>

#include "samplefiles/exact_quotient.h"

namespace sondral {
namespace {

constexpr std::uint64_t msPerSecond = 1000;
constexpr int digitsExponent = 5;                 // the six digits are the time × 10^(5 - exponent10)
constexpr std::uint64_t lowestDigits = 100000;    // six significant digits ...
constexpr std::uint64_t digitsLimit = 1000000;    // ... and one too many

constexpr std::uint64_t Power(std::uint64_t base, int exponent) {
  std::uint64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= base;
  return value;
}

}  // namespace

TimeColumn::TimeColumn(std::uint32_t rateHz, std::uint32_t firstIndex) : rateHz_(rateHz) {
  at_.index = firstIndex;
  at_ = Located(at_);
}

// Times of one decade share the scale 10^(5 - exponent10); a new decade needs one division.
void TimeColumn::SetDecade(int exponent10, Position& at) {
  const int scale = digitsExponent - exponent10;
  const std::uint64_t up = scale > 0 ? Power(10, scale) : 1;
  exponent10_ = exponent10;
  denominator_ = std::uint64_t{rateHz_} * (scale < 0 ? Power(10, -scale) : 1);
  const std::uint64_t quotient = msPerSecond * at.index * up / denominator_;
  const std::uint64_t step = msPerSecond * up / denominator_;
  at.high = quotient / thousand;
  at.low = static_cast<std::uint32_t>(quotient % thousand);
  at.remainder = msPerSecond * at.index * up % denominator_;
  stepHigh_ = step / thousand;
  stepLow_ = static_cast<std::uint32_t>(step % thousand);
  stepRemainder_ = msPerSecond * up % denominator_;
}

TimeColumn::Position TimeColumn::Located(Position at) {
  if (at.index == 0 || rateHz_ == 0) {
    // Sample 0 and a rate of 0 take the rare path; the next sample locates its decade again.
    at.high = thousand;
    stepHigh_ = stepLow_ = 0;
    stepRemainder_ = 0;
    return at;
  }
  // Starting from the decade of whole milliseconds keeps every product within 64 bits: the scaled numerator is
  // below 10^6 × rate when scaling up, the scaled denominator below the time / 10^5 when scaling down.
  SetDecade(digitsExponent, at);
  while (at.high >= thousand) SetDecade(exponent10_ + 1, at);
  while (at.high < lowestDigits / thousand) SetDecade(exponent10_ - 1, at);
  layout_ = DigitsLayout(exponent10_);
  // The time's double is within 2^-53 of it, which moves the scaled value (below 10^6) by less than 1.2e-10; a
  // remainder that is not exactly one half is at least 1 / (2 × denominator) away from it, so only denominators
  // from 2^31 on (never met with 32-bit rates and sample counts) need the closer look.
  nearHalf_ = denominator_ >> 31;
  return at;
}

char* TimeColumn::Rare(Position at, char* out) const {
  if (rateHz_ == 0) {
    const char* text = at.index == 0 ? "-nan" : "inf";  // 0 / 0 and i / 0 in floating point
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
  }
  if (at.index == 0) {
    *out = '0';
    return out + 1;
  }
  const std::uint64_t twice = 2 * at.remainder;
  if (twice == denominator_) return Tie(at, out);
  if ((twice > denominator_ ? twice - denominator_ : denominator_ - twice) <= nearHalf_) return Exact(at, out);
  // Rounding up carried out of the last three digits.
  const std::uint64_t digits = at.high * thousand + at.low + 1;
  if (digits == digitsLimit) return LayOutG(false, static_cast<std::uint32_t>(lowestDigits), exponent10_ + 1, out);
  return LayOutG(false, static_cast<std::uint32_t>(digits), exponent10_, out);
}

// The double nearest to the time, printed by the general conversion.
char* TimeColumn::Exact(const Position& at, char* out) const {
  return FormatG(NearestDouble(msPerSecond * at.index, rateHz_), out);
}

// The scaled time lies exactly halfway between two six-digit numbers. When that halfway value is itself a double,
// it is the time's double and rounds to even; otherwise the double lies on one side of it.
char* TimeColumn::Tie(const Position& at, char* out) const {
  const int scale = digitsExponent - exponent10_;
  const std::uint64_t quotient = at.high * thousand + at.low;
  const bool halfwayIsDouble = scale <= 0 || (2 * quotient + 1) % Power(5, scale) == 0;
  if (!halfwayIsDouble) return Exact(at, out);
  const std::uint64_t digits = quotient + (quotient & 1);
  if (digits == digitsLimit) return LayOutG(false, static_cast<std::uint32_t>(lowestDigits), exponent10_ + 1, out);
  return LayOutG(false, static_cast<std::uint32_t>(digits), exponent10_, out);
}

}  // namespace sondral
