#pragma once
// The x column of the XY file: the time of sample i in milliseconds, i × 1000 / rate, printed as "%g" prints the
// double that this quotient rounds to. Rows come in order, so a row costs a few integer additions instead of a
// division and a general conversion. It is integer arithmetic throughout, identical in every build.
#include <cstdint>

namespace sondral {

class TimeColumn {
 public:
  // Starts at sample `firstIndex`. A rate of 0 gives what the division would: "-nan" for sample 0, then "inf".
  explicit TimeColumn(std::uint32_t rateHz, std::uint32_t firstIndex = 0);

  // Writes the text of the current sample (at most 13 bytes) and moves to the next sample; returns the text's end.
  char* Next(char* out);

 private:
  // The time scaled to six digits before the point: numerator / denominator = quotient + remainder / denominator.
  struct Scaled {
    int exponent10 = 0;  // decimal exponent of the time
    std::uint64_t denominator = 1;
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    std::uint64_t stepQuotient = 0;  // what one more sample adds
    std::uint64_t stepRemainder = 0;
  };

  void Locate();
  void SetDecade(int exponent10);
  char* Exact(char* out) const;
  char* Tie(char* out) const;
  void Advance();

  std::uint32_t rateHz_;
  std::uint64_t index_;
  Scaled scaled_;
};

}  // namespace sondral
