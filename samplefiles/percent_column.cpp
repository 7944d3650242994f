#include "samplefiles/percent_column.h"

#include <algorithm>
#include <cmath>

#include "samplefiles/exact_quotient.h"
#include "samplefiles/g_format.h"
#include "samplefiles/xy_sample.h"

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

// The scales are full scale / 100, so the exact percent is sample × 100 / 2^fullScaleBits.
constexpr int fullScaleBits16 = 15;
constexpr int fullScaleBits8 = 7;
static_assert(percentScale16 == (1 << fullScaleBits16) / 100.0 && percentScale8 == (1 << fullScaleBits8) / 100.0);

// The text of sample / scale. In units of its sixth significant digit the exact percent is a multiple of
// 2^-fullScaleBits, so unless it lies exactly halfway between two units it is at least that far from halfway; the
// double quotient (by the double nearest the scale, rounded) is within 2.3e-10 units of it (under 10^6 units,
// relative error below 2.3e-16) and so rounds the same way. Rounding the exact percent gives the text without a
// division; only the halfway values (74 of the 16-bit samples) need the double itself.
char* PercentText(std::int32_t sample, int fullScaleBits, double scale, char* out) {
  if (sample == 0) {
    *out = '0';
    return out + 1;
  }
  // 2^fullScaleBits × 10^(5 - exponent10) × percent
  std::uint64_t scaled = static_cast<std::uint64_t>(sample < 0 ? -sample : sample) * 100;
  int exponent10 = 5;
  while ((scaled >> fullScaleBits) < 100000) {  // at most 100 percent: never above six digits
    scaled *= 10;
    --exponent10;
  }
  const std::uint64_t half = std::uint64_t{1} << (fullScaleBits - 1);
  const std::uint64_t fraction = scaled & (2 * half - 1);
  if (fraction == half) return FormatG(Percent(sample, scale), out);
  std::uint64_t digits = (scaled >> fullScaleBits) + (fraction > half);
  if (digits == 1000000) {
    digits = 100000;
    ++exponent10;
  }
  return LayOutG(sample < 0, static_cast<std::uint32_t>(digits), exponent10, out);
}

}  // namespace

PercentColumn::PercentColumn(std::uint16_t bitsPerSample)
    : sixteenBits_(bitsPerSample == 16), rowEnds_(sixteenBits_ ? 65536 : 256) {}

void PercentColumn::Make(std::uint16_t sample, RowEnd& rowEnd) const {
  char text[gTextRoom];
  const char* end = sixteenBits_ ? PercentText(static_cast<std::int16_t>(sample), fullScaleBits16, percentScale16, text)
                                 : PercentText(std::int32_t{sample} - 128, fullScaleBits8, percentScale8, text);
  // Every sample's text fits (the longest is the smallest negative step); the bound only keeps the copy safe.
  const std::size_t length = std::min(static_cast<std::size_t>(end - text), maxRowEndLength - 3);
  rowEnd[0] = ' ';
  std::memcpy(rowEnd.data() + 1, text, length);
  std::memcpy(rowEnd.data() + 1 + length, "\r\n", 2);
  rowEnd[lengthAt] = static_cast<char>(length + 3);
}

}  // namespace sondral
