#pragma once
// Starting values for the nonlinear fits, taken from the data alone, so that they hold for a peak anywhere in the
// range (at an edge too) and for growth as well as decay. Where more than one start is plausible, each is tried:
// the one whose curve leaves the smallest sum of squared residuals is kept.
// - Exponential: c from the means of the range's three equal thirds (for an exponential they lie in geometric
//   progression), then a and tau from a log-linear fit of ln|y − c| on t, weighted by (y − c)² (the points near c,
//   where the logarithm is mostly noise, count little); tau < 0 for growth. Since tau cannot change sign during the
//   fit, that tau's opposite and a slow growth and decay (three times the range) are tried too, each with the a
//   and c of least squares.
// - Gaussian: a peak at the greatest value and a dip at the least, each with c from the mean of the edge farther
//   from it (a twentieth of the range) and from both edges' means; a is the extreme less c, mu its time, sigma
//   from the width at half that height (twice the wider side's, so that a peak cut by an edge keeps its width).
// - Sine and damped sine: f from the peak of a spectrum (the power of up to 8 Hann-windowed segments of a power of
//   two up to 65536 samples, spread over the range, the peak refined by a parabola on the log power), then refined
//   by the slope of the phase of y demodulated at f over half-segment chunks (weighted by their power), so that
//   f holds its phase over long ranges; the damped sine's tau from the power of the range's first half against its
//   second (negative when it grows), and without decay (tau ten times the range) as the other start; then a, phi
//   and c from a linear least-squares fit of A·E·sin + B·E·cos + c at that f (E the decay).
// Every sweep over the range runs in the fit's blocks (fit_blocks.h) and looks at the stop flag before each, so
// that a stop is heard within one block here too.
#include <optional>
#include <vector>

#include "fitting/fit_model.h"
#include "fitting/fit_normal_sums.h"
#include "fitting/fit_samples.h"

namespace sondral {

// Parameters in the order of fit_model.h; `kind` is a nonlinear model and the range has at least as many samples
// as parameters + 1. Each sweep's blocks are reported to `pass`. Nothing when stopped.
[[nodiscard]] std::optional<std::vector<double>> StartingValues(const FitKind& kind, const FitSamples& samples,
                                                                const PassSettings& pass);

}  // namespace sondral
