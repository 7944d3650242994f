#pragma once
// Starting values for the nonlinear fits, taken from the data alone:
// - Exponential: c from the means of the range's three equal thirds (for an exponential they lie in geometric
//   progression), then a and tau from a log-linear fit of ln|y − c| on t, weighted by (y − c)² (the points near c,
//   where the logarithm is mostly noise, count little).
// - Gaussian: c from the mean of the first and last twentieth, a and mu at the largest |y − c|, sigma from the
//   width at half that height.
// - Sine and damped sine: f from the peak of a spectrum (the power of up to 8 Hann-windowed segments of a power of
//   two up to 65536 samples, spread over the range, the peak refined by a parabola on the log power), then refined
//   by the slope of the phase of y demodulated at f over half-segment chunks (weighted by their power), so that
//   f holds its phase over long ranges; the damped sine's tau from the power of the range's first half against its
//   second; then a, phi and c from a linear least-squares fit of A·E·sin + B·E·cos + c at that f (E the decay).
// tests/reference/make_fit_fixture.py computes the same values the same way.
#include <vector>

#include "fitting/fit_model.h"
#include "fitting/fit_samples.h"

namespace sondral {

// Parameters in the order of fit_model.h; `kind` is a nonlinear model and the range has at least 2 samples.
[[nodiscard]] std::vector<double> StartingValues(const FitKind& kind, const FitSamples& samples);

// The spectrum's peak of the range as above, in Hz, before the phase refinement.
[[nodiscard]] double SpectrumPeakHz(const FitSamples& samples);

}  // namespace sondral
