#include "samplefiles/percent_column.h"

#include <algorithm>
#include <cmath>

#include "samplefiles/exact_quotient.h"
#include "samplefiles/g_format.h"
#include "shell/constants.h"

namespace sondral {
namespace {

// magnitude / scale, exactly rounded: the scale is significand × 2^(exponent - 53), a quotient of integers.
double Percent(std::int32_t sample, double scale) {
  int exponent = 0;
  const double fraction = std::frexp(scale, &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const auto magnitude = static_cast<std::uint64_t>(sample < 0 ? -sample : sample);
  const double quotient = NearestDouble(magnitude, significand, 53 - exponent);
  return sample < 0 ? -quotient : quotient;
}

}  // namespace

PercentColumn::PercentColumn(std::uint16_t bitsPerSample)
    : sixteenBits_(bitsPerSample == 16), rowEnds_(sixteenBits_ ? 65536 : 256) {}

void PercentColumn::Make(std::uint16_t sample, RowEnd& rowEnd) const {
  const double percent = sixteenBits_ ? Percent(static_cast<std::int16_t>(sample), percentScale16)
                                      : Percent(std::int32_t{sample} - 128, percentScale8);
  char text[gTextRoom];
  // Every sample's text fits (the longest is the smallest negative step); the bound only keeps the copy safe.
  const std::size_t length = std::min(static_cast<std::size_t>(FormatG(percent, text) - text), maxRowEndLength - 3);
  rowEnd[0] = ' ';
  std::memcpy(rowEnd.data() + 1, text, length);
  std::memcpy(rowEnd.data() + 1 + length, "\r\n", 2);
  rowEnd[lengthAt] = static_cast<char>(length + 3);
}

}  // namespace sondral
