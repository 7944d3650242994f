#pragma once
// What the process remembers about the outside analysis programs: the view in front and the fitting program.
#include <cstdint>

namespace sondral {

// Which analysis window was brought to the front last; never saved.
enum class CurrentView { None, Fitting, TimeSeries, Spectrum };

// The curve-fitting program in use.
enum class FittingChoice : std::uint8_t { TableCurve = 1, PeakFit = 2 };

}  // namespace sondral
