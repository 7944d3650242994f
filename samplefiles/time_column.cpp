#include "samplefiles/time_column.h"

#include <cstring>

#include "samplefiles/exact_quotient.h"

namespace sondral {
namespace {

constexpr std::uint64_t msPerSecond = 1000;
constexpr int digitsExponent = 5;               // the six digits are the time × 10^(5 - exponent10)
constexpr std::uint64_t lowestDigits = 100000;  // six significant digits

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
  const std::uint64_t up = scale > 0 ? Power(10, scale) : 1;
  const std::uint64_t denominator = std::uint64_t{rateHz_} * (scale < 0 ? Power(10, -scale) : 1);
  at_ = {msPerSecond * index_ * up / denominator, msPerSecond * index_ * up % denominator};
  decade_.denominator = denominator;
  decade_.stepQuotient = msPerSecond * up / denominator;
  decade_.stepRemainder = msPerSecond * up % denominator;
  decade_.exponent10 = exponent10;
}

void TimeColumn::Locate() {
  if (index_ == 0 || rateHz_ == 0) {
    // Sample 0 and a rate of 0 take the rare path; the next sample locates its decade again.
    at_ = {digitsLimit, 0};
    decade_.denominator = 1;
    decade_.stepQuotient = decade_.stepRemainder = 0;
    return;
  }
  // Starting from the decade of whole milliseconds keeps every product within 64 bits: the scaled numerator is
  // below 10^6 × rate when scaling up, the scaled denominator below the time / 10^5 when scaling down.
  SetDecade(digitsExponent);
  while (at_.quotient >= digitsLimit) SetDecade(decade_.exponent10 + 1);
  while (at_.quotient < lowestDigits) SetDecade(decade_.exponent10 - 1);
  decade_.layout = DigitsLayout(decade_.exponent10);
  // The time's double is within 2^-53 of it, which moves the scaled value (below 10^6) by less than 1.2e-10; a
  // remainder that is not exactly one half is at least 1 / (2 × denominator) away from it, so only denominators
  // from 2^31 on (never met with 32-bit rates and sample counts) need the closer look.
  const std::uint64_t denominator = decade_.denominator;
  const std::uint64_t nearHalf = denominator >> 31;  // how far twice the remainder may be from the denominator
  const std::uint64_t nearFrom = (denominator - nearHalf + 1) / 2;
  const std::uint64_t nearTo = (denominator + nearHalf) / 2;
  decade_.half = denominator / 2;
  decade_.nearFrom = nearFrom <= nearTo ? nearFrom : denominator;
  decade_.nearWidth = nearFrom <= nearTo ? nearTo - nearFrom : 0;
}

char* TimeColumn::Rare(Position at, std::uint64_t index, char* out) const {
  if (rateHz_ == 0) {
    const char* text = index == 0 ? "-nan" : "inf";  // 0 / 0 and i / 0 in floating point
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
  }
  if (index == 0) {
    *out = '0';
    return out + 1;
  }
  if (2 * at.remainder == decade_.denominator) return Tie(at, index, out);
  if (at.remainder - decade_.nearFrom <= decade_.nearWidth) return Exact(index, out);
  // Rounding up reached the next decade.
  return LayOutG(false, static_cast<std::uint32_t>(lowestDigits), decade_.exponent10 + 1, out);
}

// The double nearest to the time, printed by the general conversion.
char* TimeColumn::Exact(std::uint64_t index, char* out) const {
  return FormatG(NearestDouble(msPerSecond * index, rateHz_), out);
}

// The scaled time lies exactly halfway between two six-digit numbers. When that halfway value is itself a double,
// it is the time's double and rounds to even; otherwise the double lies on one side of it.
char* TimeColumn::Tie(Position at, std::uint64_t index, char* out) const {
  const int scale = digitsExponent - decade_.exponent10;
  const bool halfwayIsDouble = scale <= 0 || (2 * at.quotient + 1) % Power(5, scale) == 0;
  if (!halfwayIsDouble) return Exact(index, out);
  const std::uint64_t digits = at.quotient + (at.quotient & 1);
  if (digits == digitsLimit) return LayOutG(false, static_cast<std::uint32_t>(lowestDigits), decade_.exponent10 + 1, out);
  return LayOutG(false, static_cast<std::uint32_t>(digits), decade_.exponent10, out);
}

}  // namespace sondral
