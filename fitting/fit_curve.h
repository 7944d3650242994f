#pragma once
// Quick Look's curve fit of the shown range: the model's parameters with their standard errors, R² and the RMS
// residual. Lines and polynomials are solved by QR (fit_linear.h); the other curves start from values taken from
// the data (fit_start.h) and are fitted by Levenberg–Marquardt over the normal equations
// (levenberg_marquardt.h), whose passes run in fixed blocks on the thread seam's workers, so the result is the
// same whatever their number and no pass stores more than a few numbers per block.
//
// Standard errors are scipy.optimize.curve_fit's with absolute_sigma=False: the square roots of the diagonal of
// (JᵀJ)⁻¹ at the solution times the residual variance Σr² / (n − p). Signs are normalised: a > 0 and f > 0 for
// the sine and the damped sine (phi shifted by π, or negated with f), phi in (−π, π], sigma > 0.
#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "fitting/fit_model.h"
#include "fitting/fit_samples.h"

namespace sondral {

enum class FitStatus {
  Fitted,
  TooFewPoints,  // fewer samples than parameters + 1
  Flat,          // every shown value the same
  NotConverged,  // no convergence within the evaluations allowed, or no finite result
  Stopped,       // FitProgress::stop was set
  OutOfMemory,   // memory for a pass could not be had
};

struct FitResult {
  FitKind kind;
  FitStatus status = FitStatus::NotConverged;
  std::size_t shown = 0;   // samples in the range
  std::size_t needed = 0;  // parameters + 1
  // When Fitted: in the order of fit_model.h, t counted from the range's first sample (so mu too).
  std::vector<double> parameters;
  std::vector<double> standardErrors;
  std::vector<double> start;  // the nonlinear models' starting values
  double rSquared = 0;
  double rmsResidual = 0;   // √(Σr² / n)
  double startSeconds = 0;  // the range's first and last sample in the file's time
  double endSeconds = 0;
  std::size_t evaluations = 0;  // passes of Levenberg–Marquardt
};

// How a fit reports and is stopped from another thread (the window's).
struct FitProgress {
  // After each block of each pass over the range, on whichever worker did it: the pass (0 the range's mean and
  // spread and the starting values' sweeps, each counting its own blocks; then each evaluation), blocks done so far
  // in that sweep and in all.
  std::function<void(std::size_t pass, std::size_t done, std::size_t total)> onBlockDone;
  // Set from any thread: the fit ends at its next block with status Stopped, in every pass.
  std::atomic<bool> stop{false};
};

struct FitOptions {
  unsigned workers = 1;  // 1: the calling thread alone
  FitProgress* progress = nullptr;
  std::size_t maxEvaluations = 0;  // 0: 100 × (parameters + 1), as scipy's leastsq
};

[[nodiscard]] FitResult FitCurve(const FitKind& kind, const FitSamples& samples, const FitOptions& options);

// A fitted curve's value at `fileSeconds` (the file's time, as the plot's axis), for drawing it.
[[nodiscard]] double FittedValueAt(const FitResult& fit, double fileSeconds);

}  // namespace sondral
