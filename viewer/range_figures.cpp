/*
 * Measures the mean, RMS, peak-to-peak, minimum and maximum of a range of a WaveSource, then turns
 * each into percent of full scale. The first pass over the range gives the mean and the extremes,
 * and the second sums the squared deviations from that mean. Both passes read in blocks and add
 * with a compensated sum. A failed read in either pass leaves the whole measurement empty.
 */
#include "viewer/range_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "viewer/full_scale_percent.h"
#include "viewer/value_blocks.h"

namespace sondral {
namespace {

// Neumaier's compensated sum: hundreds of millions of terms add up without the error growing with their number.
class CompensatedSum {
 public:
  void Add(double term) {
    const double next = sum_ + term;
    // This keeps the low-order part that is lost when the smaller of `sum_` and `term` is rounded
    // into `next`. Adding 1 to 1e16 leaves `next` at 1e16, and the compensation gains the 1.
    compensation_ += std::abs(sum_) >= std::abs(term) ? (sum_ - next) + term : (term - next) + sum_;
    sum_ = next;
  }
  // The compensation is added back only once, at the end.
  [[nodiscard]] double Total() const { return sum_ + compensation_; }

 private:
  double sum_ = 0;
  double compensation_ = 0;
};

struct FirstPass {
  double mean = 0;
  // The extremes start at plus and minus infinity, so the first value replaces both.
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
};

std::optional<FirstPass> MeanAndExtremes(const WaveSource& source, std::size_t first, std::size_t count) {
  FirstPass pass;
  CompensatedSum sum;
  const bool read = ReadValueBlocks(source, first, count, [&](std::span<const double> block) {
    for (const double value : block) {
      sum.Add(value);
      pass.min = std::min(pass.min, value);
      pass.max = std::max(pass.max, value);
    }
  });
  if (!read) return std::nullopt;
  // `count` is nonzero here, because MeasureRange returns before this for an empty range.
  pass.mean = sum.Total() / static_cast<double>(count);
  return pass;
}

std::optional<double> RmsAboutMean(const WaveSource& source, std::size_t first, std::size_t count, double mean) {
  CompensatedSum squares;
  const bool read = ReadValueBlocks(source, first, count, [&](std::span<const double> block) {
    for (const double value : block) squares.Add((value - mean) * (value - mean));
  });
  if (!read) return std::nullopt;
  // This divides by `count`, not by `count - 1`: it is the RMS of the samples themselves.
  return std::sqrt(squares.Total() / static_cast<double>(count));
}

}  // namespace

std::optional<RangeFigures> MeasureRange(const WaveSource& source, std::size_t first, std::size_t count) {
  // A range running past the end is cut to what remains: first 90 with count 20 on 100 frames
  // measures 10 samples.
  count = ClampedCount(source, first, count);
  if (count == 0) return std::nullopt;
  const std::optional<FirstPass> pass = MeanAndExtremes(source, first, count);
  if (!pass) return std::nullopt;
  const std::optional<double> rms = RmsAboutMean(source, first, count, pass->mean);
  if (!rms) return std::nullopt;
  const WaveFormat format = source.Format();
  return RangeFigures{PercentOfFullScale(format, pass->mean), PercentOfFullScale(format, *rms),
                      PercentOfFullScale(format, pass->max - pass->min), PercentOfFullScale(format, pass->min),
                      PercentOfFullScale(format, pass->max)};
}

std::string RangeFiguresText(const RangeFigures& figures) {
  return "Mean = " + FourSignificant(figures.meanPercent) + " %   RMS = " + FourSignificant(figures.rmsPercent) +
         " %   Vpp = " + FourSignificant(figures.vppPercent) + " %   Min = " + FourSignificant(figures.minPercent) +
         " %   Max = " + FourSignificant(figures.maxPercent) + " %";
}

}  // namespace sondral
