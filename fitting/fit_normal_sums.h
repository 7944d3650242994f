#pragma once
// One pass of a nonlinear fit: at given parameters, the normal equations' JᵀJ and Jᵀr and the sum of squared
// residuals r = curve − value, accumulated in double over fixed blocks whose sums are added in block order. No
// Jacobian is stored, so memory does not grow with the range.
#include <Eigen/Dense>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "fitting/fit_model.h"
#include "fitting/fit_samples.h"

namespace sondral {

struct NormalSums {
  Eigen::MatrixXd jtj;  // JᵀJ, symmetric
  Eigen::VectorXd jtr;  // Jᵀr
  double rr = 0;        // rᵀr
};

struct PassSettings {
  unsigned workers = 1;
  const std::atomic<bool>* stop = nullptr;
  std::function<void(std::size_t done, std::size_t total)> onBlockDone;
};

// `model` is one of the nonlinear ones. Nothing when stopped.
[[nodiscard]] std::optional<NormalSums> SumNormalEquations(FitModel model, std::span<const double> parameters,
                                                           const FitSamples& samples, const PassSettings& pass);

}  // namespace sondral
