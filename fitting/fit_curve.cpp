/*
 * Fits a curve to the shown samples and fills a FitResult with its status, parameters, errors, R²
 * and RMS residual. FitCurveOrThrow records the range, rejects too few points, measures the range
 * in pass 0 and rejects flat data. It then hands lines and polynomials to FitLinear (QR) and the
 * other models to FitNonlinear (starting values, then Levenberg–Marquardt). PassOf ties each pass
 * to the caller's stop flag and progress callback. A Stopped status set by a helper survives the
 * generic NotConverged, and FitCurve turns bad_alloc into OutOfMemory.
 */
#include "fitting/fit_curve.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "fitting/fit_linear.h"
#include "fitting/fit_range_stats.h"
#include "fitting/fit_start.h"
#include "fitting/levenberg_marquardt.h"

namespace sondral {
namespace {

constexpr double pi = std::numbers::pi;

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The pass number is bound into the callback, so progress reports which sweep a block belongs to.
PassSettings PassOf(const FitOptions& options, std::size_t pass) {
  PassSettings settings;
  settings.workers = options.workers;
  if (options.progress) {
    settings.stop = &options.progress->stop;
    if (options.progress->onBlockDone) {
      settings.onBlockDone = [progress = options.progress, pass](std::size_t done, std::size_t total) {
        progress->onBlockDone(pass, done, total);
      };
    }
  }
  return settings;
}

// fmod keeps phi's sign, giving a value in (−2π, 2π); one shift then lands it in (−π, π]. For
// example, 7 becomes about 0.717, and −4 becomes about 2.283.
double WrappedPhase(double phi) {
  phi = std::fmod(phi, 2 * pi);
  if (phi > pi) phi -= 2 * pi;
  if (phi <= -pi) phi += 2 * pi;
  return phi;
}

// a > 0 and f > 0 with phi in (−π, π] for the sines (a·sin(−x) = −a·sin(x), −sin(x) = sin(x + π)); sigma > 0.
void NormaliseSigns(const FitKind& kind, std::vector<double>& p) {
  if (kind.model == FitModel::Gaussian) p[2] = std::fabs(p[2]);
  if (kind.model != FitModel::Sine && kind.model != FitModel::DampedSine) return;
  // Index of f in the parameter order: a, f, phi, c gives 1; a, tau, f, phi, c gives 2.
  const std::size_t f = kind.model == FitModel::Sine ? 1 : 2;
  const std::size_t phi = f + 1;
  // Negating f, phi and a together leaves a·sin(2πft + phi) unchanged, since sin(−x) = −sin(x).
  if (p[f] < 0) {
    p[f] = -p[f];
    p[phi] = -p[phi];
    p[0] = -p[0];
  }
  // A still-negative amplitude is flipped by adding π to phi, since −sin(x) = sin(x + π).
  if (p[0] < 0) {
    p[0] = -p[0];
    p[phi] += pi;
  }
  p[phi] = WrappedPhase(p[phi]);
}

// Standard errors from (JᵀJ)⁻¹, inverted with the columns scaled to unit norm (the matrix's condition then
// depends on the curve's shape, not on the parameters' units). Nothing when JᵀJ is singular.
std::optional<std::vector<double>> StandardErrors(const Eigen::MatrixXd& jtj, double variance) {
  // A zero or negative diagonal means a parameter whose column has no effect, so JᵀJ is singular.
  const Eigen::VectorXd norms = jtj.diagonal().cwiseMax(0.0).cwiseSqrt();
  if ((norms.array() <= 0).any()) return std::nullopt;
  const Eigen::VectorXd inverse = norms.cwiseInverse();
  // The scaled matrix has a unit diagonal; Cholesky fails if it is not positive definite.
  const Eigen::MatrixXd scaled = inverse.asDiagonal() * jtj * inverse.asDiagonal();
  const Eigen::LLT<Eigen::MatrixXd> llt(scaled);
  if (llt.info() != Eigen::Success) return std::nullopt;
  const Eigen::MatrixXd scaledInverse = llt.solve(Eigen::MatrixXd::Identity(jtj.rows(), jtj.cols()));
  std::vector<double> errors(static_cast<std::size_t>(jtj.rows()));
  for (Eigen::Index j = 0; j < jtj.rows(); ++j) {
    // Since (JᵀJ)⁻¹ = D·S⁻¹·D with D = diag(1/norm), each variance is S⁻¹(j,j)·D(j)²; the square
    // root gives this line's form.
    errors[static_cast<std::size_t>(j)] = std::sqrt(scaledInverse(j, j) * variance) * inverse(j);
  }
  return errors;
}

// Fills parameters and standard errors and the residual sum; false when the fit did not converge.
bool FitLinear(const FitKind& kind, const FitSamples& samples, const FitOptions& options, FitResult& result,
               double& residualSquares) {
  // A line is solved as a degree-1 polynomial.
  const int degree = kind.model == FitModel::Line ? 1 : kind.degree;
  const std::optional<LinearSolution> solution = FitPolynomialQr(degree, samples, PassOf(options, 1));
  if (!solution) {
    result.status = FitStatus::Stopped;
    return false;
  }
  if (!solution->fullRank) return false;
  // shown − needed + 1 equals n − p; for example, 100 samples fitting a line (needed 3) give 98.
  const double variance = solution->residualSquares / static_cast<double>(result.shown - result.needed + 1);
  std::vector<double> values(solution->coefficients.begin(), solution->coefficients.end());
  std::vector<double> errors(values.size());
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto j = static_cast<Eigen::Index>(k);
    errors[k] = std::sqrt(solution->inverseNormal(j, j) * variance);
  }
  // QR returns the constant term first, so reversing makes a line's parameters slope then
  // intercept.
  if (kind.model == FitModel::Line) {  // a·t + b: the slope first
    std::reverse(values.begin(), values.end());
    std::reverse(errors.begin(), errors.end());
  }
  result.parameters = values;
  result.standardErrors = errors;
  residualSquares = solution->residualSquares;
  return true;
}

bool FitNonlinear(const FitKind& kind, const FitSamples& samples, const FitOptions& options, FitResult& result,
                  double& residualSquares) {
  const std::optional<std::vector<double>> starting = StartingValues(kind, samples, PassOf(options, 0));
  if (!starting) {
    result.status = FitStatus::Stopped;
    return false;
  }
  // Starting values are kept in the result even when the fit later fails, since only parameters
  // and errors are cleared.
  result.start = *starting;
  if (!AllFinite(result.start)) return false;
  std::size_t pass = 0;
  // Each evaluation is numbered from pass 1 upward; pass 0 belongs to the range statistics and the
  // starting-value sweeps.
  const LmEvaluate evaluate = [&](const Eigen::VectorXd& parameters) {
    return SumNormalEquations(kind.model, std::span<const double>(parameters.data(), parameters.size()), samples,
                              PassOf(options, ++pass));
  };
  LmSettings settings;
  settings.maxEvaluations = options.maxEvaluations;
  const Eigen::VectorXd start =
      Eigen::Map<const Eigen::VectorXd>(result.start.data(), static_cast<Eigen::Index>(result.start.size()));
  const LmOutcome outcome = LevenbergMarquardt(start, evaluate, settings);
  result.evaluations = outcome.evaluations;
  if (outcome.stopped) {
    result.status = FitStatus::Stopped;
    return false;
  }
  if (!outcome.Converged()) return false;
  const double variance = outcome.sums.rr / static_cast<double>(result.shown - result.needed + 1);
  const std::optional<std::vector<double>> errors = StandardErrors(outcome.sums.jtj, variance);
  if (!errors) return false;
  result.parameters.assign(outcome.parameters.begin(), outcome.parameters.end());
  result.standardErrors = *errors;
  residualSquares = outcome.sums.rr;
  // Sign changes and the phase shift leave the standard errors' magnitudes valid, so errors are
  // computed first.
  NormaliseSigns(kind, result.parameters);
  return true;
}

FitResult FitCurveOrThrow(const FitKind& kind, const FitSamples& samples, const FitOptions& options) {
  FitResult result;
  result.kind = kind;
  result.shown = samples.Count();
  result.needed = ParameterCount(kind) + 1;
  result.startSeconds = samples.startSeconds;
  result.endSeconds =
      samples.startSeconds + static_cast<double>(result.shown > 0 ? result.shown - 1 : 0) / samples.rateHz;
  if (result.shown < result.needed) {
    result.status = FitStatus::TooFewPoints;
    return result;
  }
  const std::optional<RangeStats> stats = MeasureRange(samples, PassOf(options, 0));
  if (!stats) {
    result.status = FitStatus::Stopped;
    return result;
  }
  // Identical values leave nothing to fit, and sumOfSquares would make R² divide by zero.
  if (stats->lowest == stats->highest) {
    result.status = FitStatus::Flat;
    return result;
  }
  double residualSquares = 0;
  const bool linear = kind.model == FitModel::Line || kind.model == FitModel::Polynomial;
  const bool fitted = linear ? FitLinear(kind, samples, options, result, residualSquares)
                             : FitNonlinear(kind, samples, options, result, residualSquares);
  if (!fitted) {
    // A helper that set Stopped keeps it; any other failure becomes NotConverged.
    if (result.status != FitStatus::Stopped) result.status = FitStatus::NotConverged;
    result.parameters.clear();
    result.standardErrors.clear();
    return result;
  }
  // R² compares the residual sum with the range's sumOfSquares from MeasureRange.
  result.rSquared = 1 - residualSquares / stats->sumOfSquares;
  result.rmsResidual = std::sqrt(residualSquares / static_cast<double>(result.shown));
  // A result with any non-finite number is reported as NotConverged, with its parameters and
  // errors cleared.
  const bool finite = AllFinite(result.parameters) && AllFinite(result.standardErrors) &&
                      std::isfinite(result.rSquared) && std::isfinite(result.rmsResidual);
  result.status = finite ? FitStatus::Fitted : FitStatus::NotConverged;
  if (!finite) {
    result.parameters.clear();
    result.standardErrors.clear();
  }
  return result;
}

}  // namespace

FitResult FitCurve(const FitKind& kind, const FitSamples& samples, const FitOptions& options) {
  // Memory a pass needs (its blocks' slots, the spectrum's segments, a worker's stack) may not be there: that is
  // said as such, not as a fit that did not come out.
  try {
    return FitCurveOrThrow(kind, samples, options);
  } catch (const std::bad_alloc&) {
    FitResult result;
    result.kind = kind;
    result.status = FitStatus::OutOfMemory;
    result.shown = samples.Count();
    result.needed = ParameterCount(kind) + 1;
    return result;
  }
}

// Parameters count t from the range's first sample, so file time is shifted by startSeconds.
double FittedValueAt(const FitResult& fit, double fileSeconds) {
  return CurveAt(fit.kind, fit.parameters, fileSeconds - fit.startSeconds);
}

}  // namespace sondral
