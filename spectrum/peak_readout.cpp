/*
 * Turns a spectrum's strongest bin into the viewer's read-out. ReadPeak finds the highest level,
 * RefinePeak places it between bins with a parabola, and TwoDecimals formats frequency and level;
 * ReadChannelPeak first labels a constant channel instead.
 */
#include "spectrum/peak_readout.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace sondral {

std::string TwoDecimals(double value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 2);
  std::string result(std::begin(text), end.ptr);
  // A small negative value such as -0.004 formats as "-0.00"; it reads as zero instead.
  return result == "-0.00" ? "0.00" : result;
}

RefinedPeak RefinePeak(const std::vector<double>& levelDb, std::size_t bin) {
  const RefinedPeak asItIs{static_cast<double>(bin), levelDb[bin]};
  if (bin == 0 || bin + 1 >= levelDb.size()) return asItIs;
  const double before = levelDb[bin - 1];
  const double at = levelDb[bin];
  const double after = levelDb[bin + 1];
  // Also rejects a flat top (before == at); any NaN makes every comparison false, so the bin is
  // returned as is.
  if (!(before < at && after <= at)) return asItIs;
  // Negative, as `at` rises above `before`: the vertex lies within half a bin.
  const double curvature = before - 2.0 * at + after;
  // Example: levels -6, 0, -2 give curvature -8, offset 0.25 and vertex level 0.25 dB.
  const double offset = 0.5 * (before - after) / curvature;
  return RefinedPeak{static_cast<double>(bin) + offset, at - 0.25 * (before - after) * offset};
}

std::optional<PeakReadout> ReadPeak(const Spectrum& spectrum) {
  const std::vector<double>& levels = spectrum.levelDb;
  if (levels.empty()) return std::nullopt;
  const std::size_t bin =
      static_cast<std::size_t>(std::distance(levels.begin(), std::max_element(levels.begin(), levels.end())));
  const RefinedPeak vertex = RefinePeak(levels, bin);
  PeakReadout peak;
  peak.frequencyHz = vertex.bin * spectrum.binHz;
  peak.levelDb = vertex.levelDb;
  peak.text = "Peak " + TwoDecimals(peak.frequencyHz) + " Hz";
  peak.levelText = TwoDecimals(peak.levelDb) + " dB";
  return peak;
}

std::optional<PeakReadout> ReadChannelPeak(const Spectrum& spectrum, const ValueExtremes& extremes) {
  // A spectrum that is empty still goes to ReadPeak, which gives nothing.
  if (extremes.min != extremes.max || spectrum.levelDb.empty()) return ReadPeak(spectrum);
  PeakReadout flat;
  flat.levelDb = silenceDb;
  flat.text = extremes.min == 0 ? "Silent" : "DC only";
  return flat;
}

}  // namespace sondral
