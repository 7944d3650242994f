#pragma once
// The marks along a plot's axis: round values (1, 2 or 5 times a power of ten) with their labels.
#include <string>
#include <vector>

namespace sondral {

struct Tick {
  double value = 0;
  std::string label;  // as many decimals as the step needs, no more
};

// The marks within [low, high], as many as fit in `maxTicks` (2 at least) with the finest round step; none for an
// empty or reversed range.
[[nodiscard]] std::vector<Tick> PlotTicks(double low, double high, int maxTicks);

}  // namespace sondral
