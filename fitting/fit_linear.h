#pragma once
// Lines and polynomials by least squares, without the normal equations' loss of precision: a QR solve in the
// centred and scaled time u = (t − tc) / ts ∈ [−1, 1], tc = ts = the range's half length. Each block of the range
// is reduced to the triangle R of the QR decomposition of its rows [1, u, …, u^k, y]; the blocks' triangles are
// stacked and reduced again in block order. The coefficients and their covariance are then carried over to
// powers of t.
#include <Eigen/Dense>
#include <optional>

#include "fitting/fit_normal_sums.h"
#include "fitting/fit_samples.h"

namespace sondral {

struct LinearSolution {
  Eigen::VectorXd coefficients;   // p0 … pk of powers of t
  Eigen::MatrixXd inverseNormal;  // (VᵀV)⁻¹ for powers of t, V the design matrix: times the residual variance,
                                  // the coefficients' covariance
  double residualSquares = 0;     // Σ r²
  bool fullRank = false;
};

// Degree 1 … 6, at least degree + 1 samples. Nothing when stopped.
[[nodiscard]] std::optional<LinearSolution> FitPolynomialQr(int degree, const FitSamples& samples,
                                                            const PassSettings& pass);

}  // namespace sondral
