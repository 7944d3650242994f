#include "samplefiles/time_column.h"

#include <cstring>

#include "samplefiles/exact_quotient.h"

namespace sondral {
namespace {

constexpr std::uint64_t msPerSecond = 1000;
constexpr int digitsExponent = 5;                           // the six digits are the time × 10^(5 - exponent10)
constexpr std::uint64_t lowestDigits = 100000;              // six significant digits
constexpr std::uint64_t farIndex = std::uint64_t{1} << 40;  // beyond any sample

constexpr std::uint64_t Power(std::uint64_t base, int exponent) {
  std::uint64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= base;
  return value;
}

// The first sample whose scaled time reaches 10^6 in the decade of `exponent10`: i × 10^(8 - exponent10) / rate
// >= 10^6, that is i >= rate × 10^(exponent10 - 2).
std::uint64_t DecadeEnd(std::uint32_t rateHz, int exponent10) {
  std::uint64_t end = rateHz;
  for (int i = 2; i < exponent10 && end < farIndex; ++i) end *= 10;
  std::uint64_t divisor = 1;
  for (int i = exponent10; i < 2 && divisor < end; ++i) divisor *= 10;
  return (end + divisor - 1) / divisor;
}

}  // namespace

TimeColumn::TimeColumn(std::uint32_t rateHz, std::uint32_t firstIndex) : rateHz_(rateHz), index_(firstIndex) {
  Locate();
}

// Times of one decade share the scale 10^(5 - exponent10); a new decade needs one division.
void TimeColumn::SetDecade(int exponent10, std::uint64_t& quotient, std::uint64_t& remainder) {
  const int scale = digitsExponent - exponent10;
  const std::uint64_t up = scale > 0 ? Power(10, scale) : 1;
  const std::uint64_t denominator = std::uint64_t{rateHz_} * (scale < 0 ? Power(10, -scale) : 1);
  quotient = msPerSecond * index_ * up / denominator;
  remainder = msPerSecond * index_ * up % denominator;
  decade_.denominator = denominator;
  decade_.stepQuotient = msPerSecond * up / denominator;
  decade_.stepRemainder = msPerSecond * up % denominator;
  decade_.exponent10 = exponent10;
}

void TimeColumn::Locate() {
  if (index_ == 0 || rateHz_ == 0) {
    // Sample 0 and a rate of 0 take the rare path alone; the next sample locates its decade again.
    decade_.nearFrom = 0;
    decade_.endIndex = index_ + 1;
    return;
  }
  // Starting from the decade of whole milliseconds keeps every product within 64 bits: the scaled numerator is
  // below 10^6 × rate when scaling up, the scaled denominator below the time / 10^5 when scaling down.
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  SetDecade(digitsExponent, quotient, remainder);
  while (quotient >= digitsLimit) SetDecade(decade_.exponent10 + 1, quotient, remainder);
  while (quotient < lowestDigits) SetDecade(decade_.exponent10 - 1, quotient, remainder);
  Decade& decade = decade_;
  decade.layout = DigitsLayout(decade.exponent10);
  decade.overflow = DigitsLayout(decade.exponent10 + 1).Lay(static_cast<std::uint32_t>(lowestDigits));
  decade.endIndex = std::max(DecadeEnd(rateHz_, decade.exponent10), index_ + 1);
  const std::uint64_t denominator = decade.denominator;
  decade.half = denominator / 2;
  decade.lift = denominator - decade.half - 1;
  const bool up = remainder > decade.half;
  at_ = {quotient + up, up ? remainder - decade.half - 1 : remainder + decade.lift};
  // The time's double is within 2^-53 of it, which moves the scaled value (below 10^6) by less than 1.2e-10; a
  // remainder that is not exactly one half is at least 1 / (2 × denominator) away from it. So below 2^31 (every
  // rate below 2^31 Hz) only a remainder of exactly one half is rare, lifted the last one; from 2^31 on every row
  // takes the exact way.
  const bool wide = denominator >= (std::uint64_t{1} << 31);
  decade.nearFrom = wide ? 0 : denominator % 2 == 0 ? denominator - 1 : denominator;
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
  const bool roundedUp = at.remainder < decade_.lift;
  const std::uint64_t quotient = at.rounded - roundedUp;
  const std::uint64_t remainder = roundedUp ? at.remainder + decade_.half + 1 : at.remainder - decade_.lift;
  if (2 * remainder == decade_.denominator) return Tie(quotient, index, out);
  return Exact(index, out);  // near a tie, or any row of a decade with a large denominator
}

// The double nearest to the time, printed by the general conversion.
char* TimeColumn::Exact(std::uint64_t index, char* out) const {
  return FormatG(NearestDouble(msPerSecond * index, rateHz_), out);
}

// The scaled time lies exactly halfway between two six-digit numbers. When that halfway value is itself a double,
// it is the time's double and rounds to even; otherwise the double lies on one side of it.
char* TimeColumn::Tie(std::uint64_t quotient, std::uint64_t index, char* out) const {
  const int scale = digitsExponent - decade_.exponent10;
  const bool halfwayIsDouble = scale <= 0 || (2 * quotient + 1) % Power(5, scale) == 0;
  if (!halfwayIsDouble) return Exact(index, out);
  const std::uint64_t digits = quotient + (quotient & 1);
  if (digits == digitsLimit) return decade_.overflow.Put(out);
  return decade_.layout.Apply(static_cast<std::uint32_t>(digits), out);
}

}  // namespace sondral
