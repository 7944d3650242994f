/*
 * Solves nonlinear least squares by Levenberg–Marquardt using only the normal sums that `evaluate`
 * returns at each point. Each outer pass scales the parameters by the running largest column norms
 * of J, taken from the diagonal of JᵀJ, and tests the gradient. An inner loop then asks StepWithin
 * for a step inside the trust radius `delta`, evaluates it, and compares the actual reduction with
 * the predicted one to resize `delta` and `par`. `par` carries over from one StepWithin call to
 * the next as its starting guess. An evaluation that yields nothing ends the run with `stopped`
 * set.
 */
#include "fitting/levenberg_marquardt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sondral {
namespace {

// Used by the tests that set info 6, 7 and 8.
constexpr double epsmch = std::numeric_limits<double>::epsilon();
// The smallest positive normal double, used so that `par` and `paru` never stay at zero.
constexpr double dwarf = std::numeric_limits<double>::min();

// The step in scaled parameters (D·p) within the trust region `delta`, and Marquardt's parameter with it: lmpar's
// algorithm with the scaling folded into the matrix (diag = 1). `scaled` is D⁻¹·JᵀJ·D⁻¹, `gradient` D⁻¹·Jᵀr; the
// step solves (scaled + par·I)·s = −gradient.
Eigen::VectorXd StepWithin(const Eigen::MatrixXd& scaled, const Eigen::VectorXd& gradient, double delta, double& par) {
  const auto n = scaled.rows();
  const Eigen::MatrixXd identity = Eigen::MatrixXd::Identity(n, n);
  const Eigen::LLT<Eigen::MatrixXd> plain(scaled);
  // Only when the Cholesky factor exists with a positive diagonal is JᵀJ treated as positive
  // definite; only then can the lower bound `parl` be computed.
  const bool fullRank = plain.info() == Eigen::Success && plain.matrixL().toDenseMatrix().diagonal().minCoeff() > 0;
  // The Gauss–Newton step; a singular system gets its least-norm step, as lmpar's nsing < n does.
  Eigen::VectorXd step = fullRank ? Eigen::VectorXd(plain.solve(-gradient))
                                  : Eigen::VectorXd(scaled.completeOrthogonalDecomposition().solve(-gradient));
  double dxnorm = step.norm();
  double fp = dxnorm - delta;
  // The Gauss–Newton step is kept when its length is at most 1.1·delta. For example, delta = 1 and
  // dxnorm = 1.05 give fp = 0.05 ≤ 0.1, so par becomes 0.
  if (fp <= 0.1 * delta) {
    par = 0;
    return step;
  }
  double parl = 0;
  if (fullRank) {
    const Eigen::VectorXd w = plain.matrixL().solve(step / dxnorm);
    // One Newton step on |s(par)| − delta taken from par = 0 gives a lower bound for par.
    parl = fp / delta / w.squaredNorm();
  }
  const double gnorm = gradient.norm();
  // An upper bound. A zero gradient would make it 0, so it is replaced by a tiny positive value.
  double paru = gnorm / delta;
  if (paru == 0) paru = dwarf / std::min(delta, 0.1);
  // The previous call's par is clamped into [parl, paru]. If the result is 0, the start is
  // |gradient|/|step|.
  par = std::min(std::max(par, parl), paru);
  if (par == 0) par = gnorm / dxnorm;
  for (int iteration = 1;; ++iteration) {
    if (par == 0) par = std::max(dwarf, 0.001 * paru);
    const Eigen::LLT<Eigen::MatrixXd> damped(scaled + par * identity);
    step = damped.solve(-gradient);
    dxnorm = step.norm();
    const double previous = fp;
    fp = dxnorm - delta;
    // The loop ends when the step length is within 10% of delta, or when no lower bound is known
    // and the step, already inside the region, keeps shrinking, or after 10 tries.
    if (std::fabs(fp) <= 0.1 * delta || (parl == 0 && fp <= previous && previous < 0) || iteration == 10) break;
    const Eigen::VectorXd w = damped.matrixL().solve(step / dxnorm);
    const double parc = fp / delta / w.squaredNorm();
    if (fp > 0) parl = std::max(parl, par);
    if (fp < 0) paru = std::min(paru, par);
    // Each overshoot raises parl and each undershoot lowers paru, so par stays bracketed; the
    // Newton correction never takes it below parl.
    par = std::max(parl, par + parc);
  }
  return step;
}

}  // namespace

LmOutcome LevenbergMarquardt(const Eigen::VectorXd& start, const LmEvaluate& evaluate, const LmSettings& settings) {
  const auto n = start.size();
  const std::size_t maxEvaluations =
      settings.maxEvaluations != 0 ? settings.maxEvaluations : 100 * (static_cast<std::size_t>(n) + 1);
  LmOutcome out;
  out.parameters = start;
  std::optional<NormalSums> first = evaluate(start);
  out.evaluations = 1;
  // Without a first evaluation the start is returned as it stands.
  if (!first) {
    out.stopped = true;
    return out;
  }
  out.sums = std::move(*first);
  double fnorm = std::sqrt(out.sums.rr);
  double par = 0;
  double delta = 0;
  double xnorm = 0;
  Eigen::VectorXd diag(n);
  for (int iteration = 1; out.info == 0;) {
    // The column norms of J are the square roots of JᵀJ's diagonal. Negative values from rounding
    // are clamped to 0 first.
    const Eigen::VectorXd columnNorms = out.sums.jtj.diagonal().cwiseMax(0.0).cwiseSqrt();
    if (iteration == 1) {
      diag = columnNorms.unaryExpr([](double norm) { return norm == 0 ? 1.0 : norm; });
      xnorm = diag.cwiseProduct(out.parameters).norm();
      delta = settings.factor * xnorm;
      // A zero column scales by 1. When every parameter is 0, xnorm is 0, so `factor` alone bounds
      // the first step.
      if (delta == 0) delta = settings.factor;
    }
    double gnorm = 0;
    if (fnorm != 0) {
      for (Eigen::Index j = 0; j < n; ++j) {
        // gnorm is the largest cosine |Jⱼ·r| / (|Jⱼ|·|r|). When r = 0 it stays 0, and with the
        // default gtol of 0 the fit ends with info 4.
        if (columnNorms(j) != 0) gnorm = std::max(gnorm, std::fabs(out.sums.jtr(j) / fnorm) / columnNorms(j));
      }
    }
    if (gnorm <= settings.gtol) {
      out.info = 4;
      break;
    }
    // The scale factors only ever grow, so a column that shrinks later keeps its earlier scale.
    diag = diag.cwiseMax(columnNorms);
    const Eigen::VectorXd inverse = diag.cwiseInverse();
    const Eigen::MatrixXd scaled = inverse.asDiagonal() * out.sums.jtj * inverse.asDiagonal();
    const Eigen::VectorXd gradient = inverse.cwiseProduct(out.sums.jtr);
    for (;;) {
      const Eigen::VectorXd scaledStep = StepWithin(scaled, gradient, delta, par);
      // The step is found in scaled units and divided by diag to give the parameter change.
      const Eigen::VectorXd trialParameters = out.parameters + scaledStep.cwiseProduct(inverse);
      const double pnorm = scaledStep.norm();
      // On the first pass delta is also shrunk to the first step's length.
      if (iteration == 1) delta = std::min(delta, pnorm);
      std::optional<NormalSums> trial = evaluate(trialParameters);
      ++out.evaluations;
      if (!trial) {
        out.stopped = true;
        return out;
      }
      const double fnorm1 = std::sqrt(trial->rr);
      double actred = -1;
      // actred stays −1 when the new norm is ten or more times the old one; the ratio is not
      // formed then.
      if (0.1 * fnorm1 < fnorm) actred = 1 - (fnorm1 / fnorm) * (fnorm1 / fnorm);
      // |J·p| from the normal equations: pᵀ·JᵀJ·p.
      const double temp1 = std::sqrt(std::max(0.0, scaledStep.dot(scaled * scaledStep))) / fnorm;
      const double temp2 = std::sqrt(par) * pnorm / fnorm;
      const double prered = temp1 * temp1 + temp2 * temp2 / 0.5;
      const double dirder = -(temp1 * temp1 + temp2 * temp2);
      const double ratio = prered != 0 ? actred / prered : 0;
      if (ratio <= 0.25) {
        // After a poor step the radius shrinks by a factor between 0.1 and 0.5 and par grows by
        // its inverse. When actred ≥ 0 the factor is 0.5: delta halves and par doubles.
        double temp = actred >= 0 ? 0.5 : 0.5 * dirder / (dirder + 0.5 * actred);
        if (0.1 * fnorm1 >= fnorm || temp < 0.1) temp = 0.1;
        delta = temp * std::min(delta, pnorm / 0.1);
        par /= temp;
      } else if (par == 0 || ratio >= 0.75) {
        // After a good step, or when par is 0, the radius becomes twice the step length and par
        // halves.
        delta = pnorm / 0.5;
        par *= 0.5;
      }
      // `iteration` counts accepted steps only.
      const bool accepted = ratio >= 1e-4;
      if (accepted) {
        out.parameters = trialParameters;
        out.sums = std::move(*trial);
        xnorm = diag.cwiseProduct(out.parameters).norm();
        fnorm = fnorm1;
        ++iteration;
      }
      const bool ftolMet = std::fabs(actred) <= settings.ftol && prered <= settings.ftol && 0.5 * ratio <= 1;
      const bool xtolMet = delta <= settings.xtol * xnorm;
      if (ftolMet) out.info = 1;
      if (xtolMet) out.info = 2;
      // Meeting both the ftol and the xtol test gives info 3.
      if (ftolMet && xtolMet) out.info = 3;
      if (out.info != 0) break;
      if (out.evaluations >= maxEvaluations) out.info = 5;
      if (std::fabs(actred) <= epsmch && prered <= epsmch && 0.5 * ratio <= 1) out.info = 6;
      if (delta <= epsmch * xnorm) out.info = 7;
      // These later tests overwrite earlier codes. gnorm is the value from before this step.
      if (gnorm <= epsmch) out.info = 8;
      // After a rejected step the loop tries again with the same scaled system and the smaller
      // radius.
      if (out.info != 0 || accepted) break;
    }
  }
  return out;
}

}  // namespace sondral
