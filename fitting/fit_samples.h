#pragma once
// The shown range a fit reads: its values as the waveform shows them, in the sample's own stored type times a
// scale (so that a fit of the whole file needs no copy of it, whatever its format), and where it lies in time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

namespace sondral {

using FitValues = std::variant<std::span<const std::int16_t>, std::span<const std::int8_t>,
                               std::span<const std::int32_t>, std::span<const float>, std::span<const double>>;

struct FitSamples {
  FitValues values;  // each shown value is values[i] × scale
  double scale = 1.0;
  double rateHz = 0;
  double startSeconds = 0;  // the first shown sample's time in the file (t = 0 of the fit)

  [[nodiscard]] std::size_t Count() const {
    return std::visit([](auto span) { return span.size(); }, values);
  }
  [[nodiscard]] double SecondsPerSample() const { return 1.0 / rateHz; }
};

// Calls `body` with a span of the values' own type and the scale that turns them into the shown values, so that
// inner loops are compiled once per type.
template <typename Body>
decltype(auto) WithValues(const FitSamples& samples, Body&& body) {
  return std::visit([&](auto span) { return body(span, samples.scale); }, samples.values);
}

}  // namespace sondral
