#include "viewer/plot_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sondral {
namespace {

std::size_t TickCount(double low, double high, double step) {
  return static_cast<std::size_t>(std::floor(high / step + 1e-9) - std::ceil(low / step - 1e-9) + 1);
}

// The finest of 1, 2, 5 × 10^k that gives at most `maxTicks` marks.
double RoundStep(double low, double high, int maxTicks) {
  double power = std::pow(10.0, std::floor(std::log10((high - low) / maxTicks)) - 1);
  for (;;) {
    for (const double multiple : {1.0, 2.0, 5.0}) {
      if (TickCount(low, high, multiple * power) <= static_cast<std::size_t>(maxTicks)) return multiple * power;
    }
    power *= 10;
  }
}

std::string Label(double value, double step) {
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 9);
  if (std::fabs(value) < step * 1e-6) value = 0;  // no "-0" from a sum that missed zero by a rounding
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::vector<Tick> PlotTicks(double low, double high, int maxTicks) {
  std::vector<Tick> ticks;
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
  const double step = RoundStep(low, high, std::max(2, maxTicks));
  for (double n = std::ceil(low / step - 1e-9); n * step <= high + step * 1e-9; n += 1) {
    // A power of ten below one is inexact, so the last mark can land a rounding past the end: it is the end.
    const double value = std::clamp(n * step, low, high);
    ticks.push_back({value, Label(value, step)});
  }
  return ticks;
}

}  // namespace sondral
