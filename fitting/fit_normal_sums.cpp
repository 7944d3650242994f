/*
 * Evaluates a nonlinear curve at given parameters over the whole range and accumulates the
 * normal-equation sums JᵀJ, Jᵀr and rᵀr. Sum splits the samples into fixed-length blocks and runs
 * SumBlock for each on the pass's workers, each block writing only its own slot. The slots are
 * then added in block order, and the packed lower triangle is unpacked into a full symmetric
 * matrix. SumNormalEquations chooses the curve type by model; Line and Polynomial yield nothing.
 */
#include "fitting/fit_normal_sums.h"

#include <algorithm>
#include <array>
#include <vector>

#include "fitting/fit_blocks.h"
#include "fitting/fit_jacobians.h"

namespace sondral {
namespace {

// Five is the damped sine's parameter count, the largest among the curves dispatched below. A slot
// then holds 15 triangle entries, 5 of Jᵀr and rᵀr: 21 in all.
constexpr std::size_t maxNonlinear = 5;
// One block's sums: JᵀJ's lower triangle row by row, then Jᵀr, then rᵀr.
using BlockSums = std::array<double, maxNonlinear*(maxNonlinear + 1) / 2 + maxNonlinear + 1>;

template <typename Curve, typename Value>
void SumBlock(Curve curve, std::span<const Value> values, double scale, double secondsPerSample, std::size_t begin,
              std::size_t end, BlockSums& sums) {
  constexpr std::size_t p = Curve::parameters;
  // For 4 parameters the triangle holds 4·5/2 = 10 entries.
  constexpr std::size_t triangle = p * (p + 1) / 2;
  double jtj[triangle] = {};
  double jtr[p] = {};
  double rr = 0;
  curve.Seek(secondsPerSample);
  for (std::size_t i = begin; i < end; ++i) {
    // t comes from the sample's absolute index, so it is 0 only at the range's first sample,
    // whichever block this is.
    const double t = static_cast<double>(i) * secondsPerSample;
    double d[p];
    // d is not initialised, so Next must fill all p entries of it.
    const double r = curve.Next(t, d) - scale * static_cast<double>(values[i]);
    rr += r * r;
    std::size_t k = 0;
    for (std::size_t row = 0; row < p; ++row) {
      jtr[row] += d[row] * r;
      // The triangle is packed row by row. For p = 3, k runs 0 to 5 over (0,0), (1,0), (1,1),
      // (2,0), (2,1), (2,2).
      for (std::size_t column = 0; column <= row; ++column) jtj[k++] += d[row] * d[column];
    }
  }
  // Zeroes the slot's unused tail, so that adding whole slots in Sum leaves the entries past this
  // curve's size at zero.
  sums.fill(0);
  std::copy(jtj, jtj + triangle, sums.begin());
  std::copy(jtr, jtr + p, sums.begin() + triangle);
  sums[triangle + p] = rr;
}

template <typename Curve>
std::optional<NormalSums> Sum(std::span<const double> parameters, const FitSamples& samples, const PassSettings& pass) {
  constexpr std::size_t p = Curve::parameters;
  constexpr std::size_t triangle = p * (p + 1) / 2;
  const Curve curve(parameters);
  const std::size_t count = samples.Count();
  BlockRun run;
  run.blocks = FitBlockCount(count);
  run.workers = pass.workers;
  run.stop = pass.stop;
  run.onBlockDone = pass.onBlockDone;
  std::vector<BlockSums> blocks(run.blocks);
  const double secondsPerSample = samples.SecondsPerSample();
  const bool complete = WithValues(samples, [&](auto values, double scale) {
    return RunBlocks(run, [&](unsigned, std::size_t block) {
      // The last block stops at count and may be shorter than fitBlockLength.
      const std::size_t begin = block * fitBlockLength;
      SumBlock(curve, values, scale, secondsPerSample, begin, std::min(count, begin + fitBlockLength), blocks[block]);
    });
  });
  if (!complete) return std::nullopt;
  BlockSums total{};
  // Adding the blocks in index order, not in the order workers finish, makes the totals the same
  // for any worker count.
  for (const BlockSums& block : blocks) {
    for (std::size_t k = 0; k < total.size(); ++k) total[k] += block[k];
  }
  NormalSums sums;
  sums.jtj.resize(p, p);
  sums.jtr.resize(p);
  std::size_t k = 0;
  for (std::size_t row = 0; row < p; ++row) {
    for (std::size_t column = 0; column <= row; ++column, ++k) {
      sums.jtj(row, column) = total[k];
      // Writes both halves so that jtj is the full symmetric matrix.
      sums.jtj(column, row) = total[k];
    }
  }
  for (std::size_t row = 0; row < p; ++row) sums.jtr(row) = total[triangle + row];
  sums.rr = total[triangle + p];
  return sums;
}

}  // namespace

std::optional<NormalSums> SumNormalEquations(FitModel model, std::span<const double> parameters,
                                             const FitSamples& samples, const PassSettings& pass) {
  switch (model) {
    case FitModel::Exponential:
      return Sum<fit::ExponentialCurve>(parameters, samples, pass);
    case FitModel::Gaussian:
      return Sum<fit::GaussianCurve>(parameters, samples, pass);
    case FitModel::Sine:
      return Sum<fit::SineCurve>(parameters, samples, pass);
    case FitModel::DampedSine:
      return Sum<fit::DampedSineCurve>(parameters, samples, pass);
    case FitModel::Line:
    case FitModel::Polynomial:
      break;
  }
  return std::nullopt;
}

}  // namespace sondral
