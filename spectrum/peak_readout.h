#pragma once
// The spectrum's strongest component as the viewer reads it out.
#include <optional>
#include <string>

#include "samplefiles/channel_values.h"
#include "spectrum/welch_spectrum.h"

namespace sondral {

struct PeakReadout {
  double frequencyHz = 0;
  double levelDb = 0;
  std::string text;       // "Peak 180.98 Hz": the frequency rounded to two decimals
  std::string levelText;  // "-1.42 dB": the level rounded to two decimals
};

// The strongest bin (the lowest one among equals), refined by a parabola through it and its two neighbours on the
// dB levels: the vertex gives the frequency (at most half a bin away) and the level. The first and last bins,
// having one neighbour only, are read as they are. Nothing for an empty spectrum.
[[nodiscard]] std::optional<PeakReadout> ReadPeak(const Spectrum& spectrum);

// As ReadPeak, but honest about a channel that never changes, whose spectrum holds no component at all: "Silent"
// when all of its samples are 0, "DC only" when they all have another one value; the level text is then empty.
[[nodiscard]] std::optional<PeakReadout> ReadChannelPeak(const Spectrum& spectrum, const ValueExtremes& extremes);

// `value` rounded to two decimals, as the read-out shows it ("-0.00" reads "0.00").
[[nodiscard]] std::string TwoDecimals(double value);

}  // namespace sondral
