#pragma once
// The figures the viewer reads out for the samples it shows, in percent of full scale (full_scale_percent.h).
#include <cstddef>
#include <optional>
#include <string>

#include "viewer/four_significant.h"
#include "viewer/wave_source.h"

namespace sondral {

struct RangeFigures {
  double meanPercent = 0;
  double rmsPercent = 0;  // of the samples less their mean
  double vppPercent = 0;  // greatest less least
  double minPercent = 0;
  double maxPercent = 0;
};

// Over samples [first, first + count) of `source` (clamped to Frames()), read a block at a time (value_blocks.h).
// The RMS is taken in a second pass over the samples less their mean, so that a large offset does not swallow a
// small signal on it. Nothing for an empty range or a failed read.
[[nodiscard]] std::optional<RangeFigures> MeasureRange(const WaveSource& source, std::size_t first, std::size_t count);

// "Mean = 1.070 %   RMS = 15.18 %   Vpp = 48.30 %   Min = -23.11 %   Max = 25.19 %", each by FourSignificant.
[[nodiscard]] std::string RangeFiguresText(const RangeFigures& figures);

}  // namespace sondral
