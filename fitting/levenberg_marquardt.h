#pragma once
// Levenberg–Marquardt as MINPACK's lmder does it (Marquardt's scaling by the Jacobian's column norms, the trust
// region and its parameter found as lmpar finds it, the same convergence tests and defaults as
// scipy.optimize.leastsq), but over the normal equations: each evaluation hands back JᵀJ, Jᵀr and rᵀr at a point
// instead of J and r, so the fitted range is never held as a matrix. In exact arithmetic the steps are MINPACK's.
#include <Eigen/Dense>
#include <cstddef>
#include <functional>
#include <optional>

#include "fitting/fit_normal_sums.h"

namespace sondral {

struct LmSettings {
  double ftol = 1.49012e-8;        // relative reduction of the sum of squares
  double xtol = 1.49012e-8;        // relative change of the scaled parameters
  double gtol = 0.0;               // cosine between the residuals and the Jacobian's columns
  double factor = 100;             // the first step's bound, times the scaled parameters' norm
  std::size_t maxEvaluations = 0;  // 0: 100 × (parameters + 1), as leastsq with a Jacobian
};

// MINPACK's info: 1 to 4 converged (1 ftol, 2 xtol, 3 both, 4 gtol); 5 too many evaluations; 6, 7, 8 the
// tolerances are too small for any further reduction.
struct LmOutcome {
  Eigen::VectorXd parameters;
  NormalSums sums;  // at `parameters`
  int info = 0;
  std::size_t evaluations = 0;
  bool stopped = false;  // an evaluation was stopped: nothing else is meaningful
  [[nodiscard]] bool Converged() const { return !stopped && info >= 1 && info <= 4; }
};

// Nothing when stopped.
using LmEvaluate = std::function<std::optional<NormalSums>(const Eigen::VectorXd& parameters)>;

[[nodiscard]] LmOutcome LevenbergMarquardt(const Eigen::VectorXd& start, const LmEvaluate& evaluate,
                                           const LmSettings& settings);

}  // namespace sondral
