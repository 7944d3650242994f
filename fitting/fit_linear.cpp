/*
 * Fits a polynomial by least squares in centred, scaled time, block by block on RunBlocks'
 * workers. FillRows builds a block's rows [1, u, …, u^k, scale·y] in that worker's buffer, and
 * Triangle reduces them to an R stored in the block's slot. After all blocks, the triangles are
 * folded in block order by stacking the running total over the next one and re-triangulating. The
 * final R gives the coefficients in u and the residual; PowersOfT carries both back to powers of
 * t.
 */
#include "fitting/fit_linear.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fitting/fit_blocks.h"

namespace sondral {
namespace {

// The square upper triangle of the QR decomposition of `rows` (zero rows below when there are fewer rows than
// columns).
Eigen::MatrixXd Triangle(const Eigen::MatrixXd& rows) {
  const auto columns = rows.cols();
  Eigen::MatrixXd triangle = Eigen::MatrixXd::Zero(columns, columns);
  const Eigen::HouseholderQR<Eigen::MatrixXd> qr(rows);
  const auto kept = std::min(rows.rows(), columns);
  // A short last block with fewer rows than columns leaves the missing rows of the triangle zero.
  triangle.topRows(kept) = qr.matrixQR().topRows(kept).triangularView<Eigen::Upper>();
  return triangle;
}

template <typename Value>
void FillRows(std::span<const Value> values, double scale, std::size_t begin, std::size_t end, double tc,
              double secondsPerSample, double invTs, int degree, Eigen::MatrixXd& rows) {
  rows.resize(static_cast<Eigen::Index>(end - begin), degree + 2);
  for (std::size_t i = begin; i < end; ++i) {
    const auto row = static_cast<Eigen::Index>(i - begin);
    // For example, 5 samples at 1 s give tc = ts = 2, so sample 0 has u = −1 and sample 4 has u =
    // 1.
    const double u = (static_cast<double>(i) * secondsPerSample - tc) * invTs;
    double power = 1;
    for (int k = 0; k <= degree; ++k, power *= u) rows(row, k) = power;
    rows(row, degree + 1) = scale * static_cast<double>(values[i]);
  }
}

// M with p_t = M · q_u: u^j = (t / ts − tc / ts)^j expanded by the binomial theorem.
Eigen::MatrixXd PowersOfT(int degree, double tc, double ts) {
  const int p = degree + 1;
  Eigen::MatrixXd m = Eigen::MatrixXd::Zero(p, p);
  const double alpha = 1 / ts;
  const double beta = -tc / ts;
  for (int j = 0; j < p; ++j) {
    double binomial = 1;  // C(j, k)
    for (int k = 0; k <= j; ++k) {
      m(k, j) = binomial * std::pow(alpha, k) * std::pow(beta, j - k);
      // C(j, k+1) = C(j, k)·(j − k)/(k + 1); for j = 3 this yields 1, 3, 3, 1.
      binomial = binomial * (j - k) / (k + 1);
    }
  }
  return m;
}

}  // namespace

std::optional<LinearSolution> FitPolynomialQr(int degree, const FitSamples& samples, const PassSettings& pass) {
  const std::size_t count = samples.Count();
  const double secondsPerSample = samples.SecondsPerSample();
  const double tc = static_cast<double>(count - 1) * secondsPerSample / 2;
  // A single sample gives tc = 0, so ts falls back to 1 to avoid dividing by zero.
  const double ts = tc > 0 ? tc : 1;
  BlockRun run;
  run.blocks = FitBlockCount(count);
  run.workers = pass.workers;
  run.stop = pass.stop;
  run.onBlockDone = pass.onBlockDone;
  std::vector<Eigen::MatrixXd> triangles(run.blocks);
  std::vector<Eigen::MatrixXd> rows(std::max(1u, pass.workers));  // each worker's block, made on its own thread
  const bool complete = WithValues(samples, [&](auto values, double scale) {
    return RunBlocks(run, [&](unsigned worker, std::size_t block) {
      const std::size_t begin = block * fitBlockLength;
      FillRows(values, scale, begin, std::min(count, begin + fitBlockLength), tc, secondsPerSample, 1 / ts, degree,
               rows[worker]);
      triangles[block] = Triangle(rows[worker]);
    });
  });
  if (!complete) return std::nullopt;
  const int p = degree + 1;
  Eigen::MatrixXd total = triangles[0];
  // Each triangle is (p+1) square, so two stacked always fit this fixed size.
  Eigen::MatrixXd stacked(2 * (p + 1), p + 1);
  for (std::size_t k = 1; k < triangles.size(); ++k) {
    stacked << total, triangles[k];
    total = Triangle(stacked);
  }
  LinearSolution solution;
  const Eigen::MatrixXd r = total.topLeftCorner(p, p);
  // Full rank is tested only as an exactly nonzero diagonal.
  solution.fullRank = (r.diagonal().array().abs() > 0).all();
  if (!solution.fullRank) return solution;
  const auto upper = r.triangularView<Eigen::Upper>();
  const Eigen::VectorXd inU = upper.solve(total.col(p).head(p));
  const Eigen::MatrixXd rInverse = upper.solve(Eigen::MatrixXd::Identity(p, p));
  const Eigen::MatrixXd m = PowersOfT(degree, tc, ts);
  solution.coefficients = m * inU;
  // The covariance of q_u is R⁻¹R⁻ᵀ; the mapping p_t = M·q_u turns it into M·(R⁻¹R⁻ᵀ)·Mᵀ.
  solution.inverseNormal = m * (rInverse * rInverse.transpose()) * m.transpose();
  // In the QR of [V y], the last diagonal entry's magnitude is the residual norm, so its square is
  // Σr².
  solution.residualSquares = total(p, p) * total(p, p);
  return solution;
}

}  // namespace sondral
