#pragma once
// What every fit needs to know of its range besides the curve: the values' mean and their sum of squares about it
// (for R²), and whether they are all the same (a flat range has nothing to fit). One pass in fixed blocks, the
// blocks' figures combined in order (Chan's pairwise update), so the result does not depend on the workers.
#include <optional>

#include "fitting/fit_normal_sums.h"
#include "fitting/fit_samples.h"

namespace sondral {

struct RangeStats {
  double mean = 0;
  double sumOfSquares = 0;  // Σ (y − mean)²
  double lowest = 0;
  double highest = 0;
};

// Nothing when stopped; the range has at least one sample.
[[nodiscard]] std::optional<RangeStats> MeasureRange(const FitSamples& samples, const PassSettings& pass);

}  // namespace sondral
