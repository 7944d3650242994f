#pragma once
// The shown range a fit reads: its values as the waveform shows them, either as doubles or as the sample's own
// integers times a scale (so that a fit of the whole file needs no copy of it), and where it lies in time.
#include <cstddef>
#include <cstdint>
#include <span>

namespace sondral {

struct FitSamples {
  std::span<const std::int16_t> integers;  // used when `doubles` is empty: each value is integers[i] × scale
  double scale = 1.0;
  std::span<const double> doubles;
  double rateHz = 0;
  double startSeconds = 0;  // the first shown sample's time in the file (t = 0 of the fit)

  [[nodiscard]] std::size_t Count() const { return doubles.empty() ? integers.size() : doubles.size(); }
  [[nodiscard]] double SecondsPerSample() const { return 1.0 / rateHz; }
};

// Calls `body` with a span of the values' own type and the scale that turns them into the shown values, so that
// inner loops are compiled once per type.
template <typename Body>
decltype(auto) WithValues(const FitSamples& samples, Body&& body) {
  if (!samples.doubles.empty()) return body(samples.doubles, 1.0);
  return body(samples.integers, samples.scale);
}

}  // namespace sondral
