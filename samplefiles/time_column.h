#pragma once
// The x column of the XY file: the time of sample i in milliseconds, i × 1000 / rate, printed as "%g" prints the
// double that this quotient rounds to. Rows come in order, so a row costs a few integer additions instead of a
// division and a general conversion. It is integer arithmetic throughout, identical in every build.
#include <algorithm>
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

  // A sample's scaled time (see Decade) rounded to nearest: the rounded value, and the remainder of the scaled
  // time plus one half, in units of 1 / denominator. Keeping the half in it makes the rounded value a running sum.
  struct Position {
    std::uint64_t rounded;
    std::uint64_t remainder;
  };

  // What the times of one decade share: the time × 10^(5 - exponent10) is the scaled time, and one more sample
  // adds the step.
  struct Decade {
    std::uint64_t denominator;
    std::uint64_t stepQuotient;
    std::uint64_t stepRemainder;
    std::uint64_t half;  // remainders of the scaled time above it round up ...
    std::uint64_t lift;  // ... which adding denominator - half - 1 to them carries into the rounded value
    // Remainders from it on may be a tie or so close to one that the time's double rounds the other way (see
    // Locate); 0 makes every row rare.
    std::uint64_t nearFrom;
    std::uint64_t endIndex;  // the first sample of the next decade
    int exponent10;
    DigitsLayout layout;
    LaidText overflow;  // a time rounded up into the next decade
  };

  // Rows n to n + count - 1, all of the current decade (a layout of `kind`, a step of a whole unit or more when
  // `wholeSteps`).
  template <DigitsLayout::Kind kind, typename Rest>
  char* WriteDecade(std::size_t n, std::size_t count, char* out, Rest& rest) {
    return decade_.stepQuotient == 0 ? WriteDecade<kind, false>(n, count, out, rest)
                                     : WriteDecade<kind, true>(n, count, out, rest);
  }
  template <DigitsLayout::Kind kind, bool wholeSteps, typename Rest>
  char* WriteDecade(std::size_t n, std::size_t count, char* out, Rest rest);
  template <DigitsLayout::Kind kind>
  LaidText TextOf(std::uint64_t rounded, const Decade& decade) const {
    return rounded < digitsLimit ? decade.layout.LayAs<kind>(static_cast<std::uint32_t>(rounded)) : decade.overflow;
  }
  void Locate();
  void SetDecade(int exponent10, std::uint64_t& quotient, std::uint64_t& remainder);
  char* Rare(Position at, std::uint64_t index, char* out) const;
  char* Exact(std::uint64_t index, char* out) const;
  char* Tie(std::uint64_t quotient, std::uint64_t index, char* out) const;

  std::uint32_t rateHz_;
  std::uint64_t index_;  // the sample at_ stands for
  Position at_{};
  Decade decade_{1, 0, 0, 0, 0, 0, 0, 0, DigitsLayout(0), LaidText{}};
};

template <typename Rest>
char* TimeColumn::Write(std::size_t count, char* out, Rest rest) {
  for (std::size_t n = 0; n < count;) {
    const auto rows = static_cast<std::size_t>(std::min<std::uint64_t>(count - n, decade_.endIndex - index_));
    switch (decade_.layout.LayoutKind()) {
      case DigitsLayout::Kind::WholePart:
        out = WriteDecade<DigitsLayout::Kind::WholePart>(n, rows, out, rest);
        break;
      case DigitsLayout::Kind::FractionOnly:
        out = WriteDecade<DigitsLayout::Kind::FractionOnly>(n, rows, out, rest);
        break;
      case DigitsLayout::Kind::Exponent:
        out = WriteDecade<DigitsLayout::Kind::Exponent>(n, rows, out, rest);
        break;
    }
    n += rows;
    index_ += rows;
    if (index_ == decade_.endIndex) Locate();
  }
  return out;
}

template <DigitsLayout::Kind kind, bool wholeSteps, typename Rest>
char* TimeColumn::WriteDecade(std::size_t n, std::size_t count, char* out, Rest rest) {
  // The decade's constants, the position, the text and `rest` are locals whose address is never taken: text stored
  // through a char pointer may alias any member, which would keep them in memory and slow every row down.
  const Decade decade = decade_;
  Position at = at_;
  LaidText text = TextOf<kind>(at.rounded, decade);
  for (std::size_t row = n; row < n + count; ++row) {
    if (at.remainder >= decade.nearFrom) {
      out = Rare(at, index_ + (row - n), out);
    } else {
      // A whole-part text, and the one its decade rounds up into ("1e+06" at most), fits in the first word.
      out = text.Put<kind != DigitsLayout::Kind::WholePart>(out);
    }
    at.remainder += decade.stepRemainder;
    const bool carry = at.remainder >= decade.denominator;
    at.remainder -= carry ? decade.denominator : 0;
    // Most decades step by less than one unit of the sixth digit: the text stays for several rows.
    if (wholeSteps || carry) {
      at.rounded += decade.stepQuotient + carry;
      text = TextOf<kind>(at.rounded, decade);
    }
    out = rest(out, row);
  }
  at_ = at;
  return out;
}

}  // namespace sondral
