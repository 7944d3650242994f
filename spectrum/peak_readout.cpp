#include "spectrum/peak_readout.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace sondral {
namespace {

// The vertex of the parabola through (-1, before), (0, at), (+1, after): its offset and its height.
struct Vertex {
  double offset = 0;  // bins, within ±0.5
  double level = 0;
};

// `at` is the first largest level, so `before` is below it and the curvature negative.
Vertex ParabolaVertex(double before, double at, double after) {
  const double curvature = before - 2.0 * at + after;
  const double offset = 0.5 * (before - after) / curvature;
  return Vertex{offset, at - 0.25 * (before - after) * offset};
}

}  // namespace

std::string TwoDecimals(double value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 2);
  std::string result(std::begin(text), end.ptr);
  return result == "-0.00" ? "0.00" : result;
}

std::optional<PeakReadout> ReadPeak(const Spectrum& spectrum) {
  const std::vector<double>& levels = spectrum.levelDb;
  if (levels.empty()) return std::nullopt;
  const std::size_t bin =
      static_cast<std::size_t>(std::distance(levels.begin(), std::max_element(levels.begin(), levels.end())));
  Vertex vertex{0, levels[bin]};
  if (bin > 0 && bin + 1 < levels.size()) vertex = ParabolaVertex(levels[bin - 1], levels[bin], levels[bin + 1]);
  PeakReadout peak;
  peak.frequencyHz = (static_cast<double>(bin) + vertex.offset) * spectrum.binHz;
  peak.levelDb = vertex.level;
  peak.text = "Peak " + TwoDecimals(peak.frequencyHz) + " Hz";
  peak.levelText = TwoDecimals(peak.levelDb) + " dB";
  return peak;
}

std::optional<PeakReadout> ReadChannelPeak(const Spectrum& spectrum, const ValueExtremes& extremes) {
  if (extremes.min != extremes.max || spectrum.levelDb.empty()) return ReadPeak(spectrum);
  PeakReadout flat;
  flat.levelDb = silenceDb;
  flat.text = extremes.min == 0 ? "Silent" : "DC only";
  return flat;
}

}  // namespace sondral
