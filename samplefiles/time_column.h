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
  static constexpr std::uint64_t digitsLimit = 1000000;  // six significant digits are below it

  // The scaled time of a sample, quotient + remainder / denominator (see Decade).
  struct Position {
    std::uint64_t quotient;
    std::uint64_t remainder;
  };

  // What the times of one decade share: the time × 10^(5 - exponent10) is the position's value, and one more
  // sample adds the step.
  struct Decade {
    std::uint64_t denominator;
    std::uint64_t stepQuotient;
    std::uint64_t stepRemainder;
    std::uint64_t half;  // remainders above it round up
    // Remainders from nearFrom to nearFrom + nearWidth are one half, or so close to it that the time's double
    // may round the other way (see Locate); nearFrom is the denominator when there are none.
    std::uint64_t nearFrom;
    std::uint64_t nearWidth;
    int exponent10;
    DigitsLayout layout;
  };

  // Rows from row n on, up to `count` or the end of the decade (a layout of `kind`); n moves past them.
  template <DigitsLayout::Kind kind, typename Rest>
  char* WriteDecade(std::size_t& n, std::size_t count, char* out, Rest& rest);
  void Locate();
  void SetDecade(int exponent10);
  char* Rare(Position at, std::uint64_t index, char* out) const;
  char* Exact(std::uint64_t index, char* out) const;
  char* Tie(Position at, std::uint64_t index, char* out) const;

  std::uint32_t rateHz_;
  std::uint64_t index_;  // the sample at_ stands for
  Position at_{};
  Decade decade_{1, 0, 0, 0, 1, 0, 0, DigitsLayout(0)};
};

template <typename Rest>
char* TimeColumn::Write(std::size_t count, char* out, Rest rest) {
  std::size_t n = 0;
  while (n < count) {
    switch (decade_.layout.kind()) {
      case DigitsLayout::Kind::WholePart:
        out = WriteDecade<DigitsLayout::Kind::WholePart>(n, count, out, rest);
        break;
      case DigitsLayout::Kind::FractionOnly:
        out = WriteDecade<DigitsLayout::Kind::FractionOnly>(n, count, out, rest);
        break;
      case DigitsLayout::Kind::Exponent:
        out = WriteDecade<DigitsLayout::Kind::Exponent>(n, count, out, rest);
        break;
    }
  }
  return out;
}

template <DigitsLayout::Kind kind, typename Rest>
char* TimeColumn::WriteDecade(std::size_t& n, std::size_t count, char* out, Rest& rest) {
  // The decade's constants and the position are locals whose address is never taken: text stored through a char
  // pointer may alias any member, which would keep them in memory and slow every row down.
  const Decade decade = decade_;
  Position at = at_;
  std::size_t row = n;
  bool decadeEnds = false;
  while (row < count && !decadeEnds) {
    // Round the scaled time to nearest; the rare cases (ties and near ties, rounding up into the next decade,
    // sample 0, no rate) take the long way.
    const std::uint64_t digits = at.quotient + (at.remainder > decade.half);
    if (digits >= digitsLimit || at.remainder - decade.nearFrom <= decade.nearWidth) {
      out = Rare(at, index_ + (row - n), out);
    } else {
      out = decade.layout.ApplyAs<kind>(static_cast<std::uint32_t>(digits), out);
    }
    at.remainder += decade.stepRemainder;
    const bool carry = at.remainder >= decade.denominator;
    at.remainder -= carry ? decade.denominator : 0;
    at.quotient += decade.stepQuotient + carry;
    out = rest(out, row);
    ++row;
    decadeEnds = at.quotient >= digitsLimit;  // or the first sample after sample 0
  }
  index_ += row - n;
  n = row;
  at_ = at;
  if (decadeEnds) Locate();
  return out;
}

}  // namespace sondral
