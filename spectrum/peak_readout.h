#pragma once
// The spectrum's strongest component as the viewer reads it out.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "samplefiles/channel_values.h"
#include "spectrum/welch_spectrum.h"

namespace sondral {

struct PeakReadout {
  double frequencyHz = 0;
  double levelDb = 0;
  std::string text;       // "Peak 180.98 Hz": the frequency rounded to two decimals
  std::string levelText;  // "-1.42 dB": the level rounded to two decimals
};

// A peak bin refined by a parabola through it and its two neighbours on the dB levels: the vertex gives its place
// (at most half a bin away) and its level. A bin with one neighbour only, or not above its lower neighbour and at
// least as high as its upper one (no peak to refine), is read as it is.
struct RefinedPeak {
  double bin = 0;  // fractional
  double levelDb = 0;
};
[[nodiscard]] RefinedPeak RefinePeak(const std::vector<double>& levelDb, std::size_t bin);

// The strongest bin (the lowest one among equals) as RefinePeak refines it: the vertex gives the frequency and the
// level; the first and last bins are read as they are. Nothing for an empty spectrum.
[[nodiscard]] std::optional<PeakReadout> ReadPeak(const Spectrum& spectrum);

// As ReadPeak, but honest about a channel that never changes, whose spectrum holds no component at all: "Silent"
// when all of its samples are 0, "DC only" when they all have another one value; the level text is then empty.
[[nodiscard]] std::optional<PeakReadout> ReadChannelPeak(const Spectrum& spectrum, const ValueExtremes& extremes);

// `value` rounded to two decimals, as the read-out shows it ("-0.00" reads "0.00").
[[nodiscard]] std::string TwoDecimals(double value);

}  // namespace sondral
