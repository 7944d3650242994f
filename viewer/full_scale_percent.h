#pragma once
// Sample values as a percentage of full scale, the unit of the program's XY files' value column and of the figures
// the viewer reads out: a code of 2^(bits-1) (one past the greatest) or a floating-point 1.0 is 100 %.
#include "viewer/wave_source.h"

namespace sondral {

// `heldValue` as WaveSource::Values gives it (8-bit already less 128): 16-bit s / 327.68, 8-bit s / 1.28, 24-bit
// s / 83886.08, 32-bit s / 21474836.48, floating point s × 100. Linear, so it also scales differences and RMS.
[[nodiscard]] double PercentOfFullScale(const WaveFormat& format, double heldValue);

}  // namespace sondral
