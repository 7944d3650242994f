#pragma once
// The x column of the XY file: the time of sample i in milliseconds, i × 1000 / rate, printed as "%g" prints the
// double that this quotient rounds to. Rows come in order, so a row costs a few integer additions instead of a
// division and a general conversion. It is integer arithmetic throughout, identical in every build.
#include <cstddef>
#include <cstdint>

#include "samplefiles/g_format.h"

namespace sondral {

class TimeColumn {
 public:
  // Starts at sample `firstIndex`. A rate of 0 gives what the division would: "-nan" for sample 0, then "inf".
  explicit TimeColumn(std::uint32_t rateHz, std::uint32_t firstIndex = 0);

  // For `count` samples in turn: writes the time's text at `out` (touching up to gTextRoom bytes), then calls
  // `rest(end of the text, n)` for the n-th of them, which writes the rest of the row and returns where the next
  // one starts.
  template <typename Rest>
  char* Write(std::size_t count, char* out, Rest rest);

  // One sample's text; returns its end.
  char* Next(char* out) {
    return Write(1, out, [](char* end, std::size_t) { return end; });
  }

 private:
  static constexpr std::uint32_t thousand = 1000;

  // What changes from sample to sample. The row loop keeps it in a local whose address is never taken, so it can
  // stay in registers: text stored through a char pointer may alias anything else, which would keep it in memory
  // and slow every row down.
  struct Position {
    std::uint64_t index;
    std::uint64_t high;  // the scaled time's whole part is high × 1000 + low ...
    std::uint32_t low;
    std::uint64_t remainder;  // ... and its fraction remainder / denominator_
  };

  // Both take the position by value, so that the row loop's copy never has its address taken.
  [[nodiscard]] Position Located(Position at);
  char* Rare(Position at, char* out) const;
  void SetDecade(int exponent10, Position& at);
  char* Exact(const Position& at, char* out) const;
  char* Tie(const Position& at, char* out) const;

  std::uint32_t rateHz_;
  Position at_{};
  // The time × 10^(5 - exponent10_) is the position's high × 1000 + low + remainder / denominator_; one more
  // sample adds the step.
  int exponent10_ = 0;
  std::uint64_t denominator_ = 1;
  std::uint64_t stepHigh_ = 0;
  std::uint32_t stepLow_ = 0;
  std::uint64_t stepRemainder_ = 0;
  // A remainder this close to one half may round the other way in the time's double (see Locate).
  std::uint64_t nearHalf_ = 0;
  DigitsLayout layout_{0};
};

template <typename Rest>
char* TimeColumn::Write(std::size_t count, char* out, Rest rest) {
  Position at = at_;
  for (std::size_t n = 0; n < count; ++n) {
    // Round the scaled time to nearest; the rare cases (ties, a carry out of the last three digits, sample 0, no
    // rate) take the long way.
    const std::uint64_t twice = 2 * at.remainder;
    const bool up = twice > denominator_;
    const std::uint64_t distance = up ? twice - denominator_ : denominator_ - twice;
    const std::uint32_t low = at.low + up;
    if (distance <= nearHalf_ || low == thousand || at.high >= thousand) {
      out = Rare(at, out);
    } else {
      out = layout_.Apply(static_cast<std::uint32_t>(at.high), low, out);
    }
    // The next sample adds a fixed step.
    ++at.index;
    at.remainder += stepRemainder_;
    const bool carry = at.remainder >= denominator_;
    at.remainder -= carry ? denominator_ : 0;
    at.low += stepLow_ + carry;
    at.high += stepHigh_;
    const bool lowCarry = at.low >= thousand;
    at.low -= lowCarry ? thousand : 0;
    at.high += lowCarry;
    if (at.high >= thousand) at = Located(at);  // a new decade, or the first sample after sample 0
    out = rest(out, n);
  }
  at_ = at;
  return out;
}

}  // namespace sondral
