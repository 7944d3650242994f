/*
 * Computes the mean, the sum of squared deviations, the lowest and the highest of the range's
 * values. MeasureBlock measures each fixed block on its own, in two passes, and stores the result
 * in that block's slot. MeasureRange then merges the slots in block order, so the result does not
 * depend on the workers.
 */
#include "fitting/fit_range_stats.h"

#include <algorithm>
#include <vector>

#include "fitting/fit_blocks.h"

namespace sondral {
namespace {

struct Part {
  double count = 0;
  double mean = 0;
  double m2 = 0;
  double lowest = 0;
  double highest = 0;
};

template <typename Value>
Part MeasureBlock(std::span<const Value> values, double scale, std::size_t begin, std::size_t end) {
  Part part;
  double sum = 0;
  // The extremes start from the block's first value, so the block must not be empty.
  part.lowest = part.highest = scale * static_cast<double>(values[begin]);
  for (std::size_t i = begin; i < end; ++i) {
    const double y = scale * static_cast<double>(values[i]);
    sum += y;
    part.lowest = std::min(part.lowest, y);
    part.highest = std::max(part.highest, y);
  }
  part.count = static_cast<double>(end - begin);
  part.mean = sum / part.count;
  // The second pass sums squares about the block's mean rather than subtracting a squared sum,
  // which avoids cancellation.
  for (std::size_t i = begin; i < end; ++i) {
    const double d = scale * static_cast<double>(values[i]) - part.mean;
    part.m2 += d * d;
  }
  return part;
}

}  // namespace

std::optional<RangeStats> MeasureRange(const FitSamples& samples, const PassSettings& pass) {
  const std::size_t count = samples.Count();
  BlockRun run;
  run.blocks = FitBlockCount(count);
  run.workers = pass.workers;
  run.stop = pass.stop;
  run.onBlockDone = pass.onBlockDone;
  std::vector<Part> parts(run.blocks);
  const bool complete = WithValues(samples, [&](auto values, double scale) {
    return RunBlocks(run, [&](unsigned, std::size_t block) {
      const std::size_t begin = block * fitBlockLength;
      parts[block] = MeasureBlock(values, scale, begin, std::min(count, begin + fitBlockLength));
    });
  });
  if (!complete || parts.empty()) return std::nullopt;
  Part total = parts[0];
  for (std::size_t k = 1; k < parts.size(); ++k) {
    const Part& part = parts[k];
    const double both = total.count + part.count;
    const double delta = part.mean - total.mean;
    // Must use the old total.count and mean, so it comes before they change. Example: parts {1,1}
    // and {3,3} give delta 2 and m2 = 0 + 4·2·2/4 = 4, which matches the four values about their
    // mean 2.
    total.m2 += part.m2 + delta * delta * total.count * part.count / both;
    total.mean += delta * part.count / both;
    total.count = both;
    total.lowest = std::min(total.lowest, part.lowest);
    total.highest = std::max(total.highest, part.highest);
  }
  return RangeStats{total.mean, total.m2, total.lowest, total.highest};
}

}  // namespace sondral
