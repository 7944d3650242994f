#pragma once
// The x column of the XY file: the time of sample i in milliseconds, i × 1000 / rate, printed as "%g" prints the
// double that this quotient rounds to. Rows come in order, so a row costs a few integer additions instead of a
// division and a general conversion. It is integer arithmetic throughout, identical in every build.
#include <cstdint>

#include "samplefiles/g_format.h"

namespace sondral {

class TimeColumn {
 public:
  // Starts at sample `firstIndex`. A rate of 0 gives what the division would: "-nan" for sample 0, then "inf".
  explicit TimeColumn(std::uint32_t rateHz, std::uint32_t firstIndex = 0);

  // Writes the text of the current sample (touching up to gTextRoom bytes) and moves to the next sample; returns
  // the text's end.
  char* Next(char* out) {
    // The time scaled to six digits is quotient + remainder / denominator: round it to nearest.
    const std::uint64_t twice = 2 * remainder_;
    const bool up = twice > denominator_;
    const std::uint64_t distance = up ? twice - denominator_ : denominator_ - twice;
    const std::uint64_t digits = quotient_ + up;
    if (distance <= nearHalf_ || digits >= digitsLimit) {
      out = Rare(out);
    } else {
      out = layout_.Apply(static_cast<std::uint32_t>(digits), out);
    }
    // The next sample adds a fixed step.
    ++index_;
    quotient_ += stepQuotient_;
    remainder_ += stepRemainder_;
    const bool carry = remainder_ >= denominator_;
    remainder_ -= carry ? denominator_ : 0;
    quotient_ += carry;
    if (quotient_ >= digitsLimit) Locate();  // a new decade, or the first sample after sample 0
    return out;
  }

 private:
  static constexpr std::uint64_t lowestDigits = 100000;  // six significant digits ...
  static constexpr std::uint64_t digitsLimit = 1000000;  // ... and one too many

  void Locate();
  void SetDecade(int exponent10);
  char* Rare(char* out) const;
  char* Exact(char* out) const;
  char* Tie(char* out) const;

  std::uint32_t rateHz_;
  std::uint64_t index_;
  // The time × 10^(5 - exponent10_) = quotient_ + remainder_ / denominator_; one more sample adds the step.
  int exponent10_ = 0;
  std::uint64_t denominator_ = 1;
  std::uint64_t quotient_ = 0;
  std::uint64_t remainder_ = 0;
  std::uint64_t stepQuotient_ = 0;
  std::uint64_t stepRemainder_ = 0;
  // A remainder this close to one half may round the other way in the time's double (see Locate).
  std::uint64_t nearHalf_ = 0;
  DigitsLayout layout_{0};
};

}  // namespace sondral
