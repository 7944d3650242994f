#include "fitting/fit_start.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unsupported/Eigen/FFT>

#include "fitting/fit_blocks.h"
#include "fitting/fit_jacobians.h"

namespace sondral {
namespace {

constexpr double twoPi = 2 * std::numbers::pi;
constexpr std::size_t maxSpectrumSegment = 65536;
constexpr std::size_t maxSpectrumSegments = 8;

// Thrown by a sweep that was stopped, and caught by StartingValues alone: every estimate below would otherwise
// pass the news up by hand through several levels.
struct SweepStopped {};

// The range's values as doubles, one at a time, whatever their stored type, and how sweeps over it run.
template <typename Value>
struct Values {
  std::span<const Value> values;
  double scale;
  const PassSettings& pass;
  double operator[](std::size_t i) const { return scale * static_cast<double>(values[i]); }
  [[nodiscard]] std::size_t Count() const { return values.size(); }
  [[nodiscard]] bool Stopped() const { return pass.stop && pass.stop->load(); }
};

// Calls unit(u) for u < units on the pass's workers, reporting each to the pass.
template <typename Value, typename Unit>
void SweepUnits(const Values<Value>& y, std::size_t units, Unit unit) {
  BlockRun run;
  run.blocks = units;
  run.workers = y.pass.workers;
  run.stop = y.pass.stop;
  run.onBlockDone = y.pass.onBlockDone;
  if (!RunBlocks(run, [&](unsigned, std::size_t u) { unit(u); })) throw SweepStopped{};
}

// Sums of N figures over samples [begin, end): body(from, to, sums) adds those of [from, to) to `sums`. Each
// block has its own slot and the slots are added in order, so the sums do not depend on the workers.
template <std::size_t N, typename Value, typename Body>
std::array<double, N> Sum(const Values<Value>& y, std::size_t begin, std::size_t end, Body body) {
  std::vector<std::array<double, N>> slots(FitBlockCount(end - begin));
  SweepUnits(y, slots.size(), [&](std::size_t block) {
    const std::size_t from = begin + block * fitBlockLength;
    slots[block].fill(0);
    body(from, std::min(end, from + fitBlockLength), slots[block]);
  });
  std::array<double, N> total{};
  for (const auto& slot : slots) {
    for (std::size_t k = 0; k < N; ++k) total[k] += slot[k];
  }
  return total;
}

template <typename Value>
double Mean(const Values<Value>& y, std::size_t begin, std::size_t end) {
  const auto sum = Sum<1>(y, begin, end, [&](std::size_t from, std::size_t to, std::array<double, 1>& sums) {
    for (std::size_t i = from; i < to; ++i) sums[0] += y[i];
  });
  return sum[0] / static_cast<double>(end - begin);
}

std::size_t PowerOfTwoAtMost(std::size_t n) {
  std::size_t length = 1;
  while (length * 2 <= n) length *= 2;
  return length;
}

template <typename Value>
double PeakHz(const Values<Value>& y, double rateHz) {
  const std::size_t n = y.Count();
  const std::size_t length = PowerOfTwoAtMost(std::min(n, maxSpectrumSegment));
  if (length < 4) return rateHz / static_cast<double>(n);
  const std::size_t segments = std::min(maxSpectrumSegments, n / length);
  std::vector<double> window(length);
  for (std::size_t i = 0; i < length; ++i) {
    window[i] = 0.5 - 0.5 * std::cos(twoPi * static_cast<double>(i) / static_cast<double>(length));
  }
  const std::size_t bins = length / 2 + 1;
  std::vector<double> power(bins, 0.0);
  std::vector<double> input(length);
  std::vector<std::complex<double>> output;
  Eigen::FFT<double> fft;
  for (std::size_t j = 0; j < segments; ++j) {
    if (y.Stopped()) throw SweepStopped{};
    const std::size_t begin = segments == 1 ? 0 : j * (n - length) / (segments - 1);
    double sum = 0;
    for (std::size_t i = 0; i < length; ++i) sum += y[begin + i];
    const double mean = sum / static_cast<double>(length);
    for (std::size_t i = 0; i < length; ++i) input[i] = (y[begin + i] - mean) * window[i];
    fft.fwd(output, input);
    for (std::size_t k = 0; k < bins; ++k) power[k] += std::norm(output[k]);
  }
  std::size_t peak = 1;
  for (std::size_t k = 2; k < bins; ++k) {
    if (power[k] > power[peak]) peak = k;
  }
  double offset = 0;
  if (peak + 1 < bins && power[peak - 1] > 0 && power[peak] > 0 && power[peak + 1] > 0) {
    const double before = std::log(power[peak - 1]);
    const double at = std::log(power[peak]);
    const double after = std::log(power[peak + 1]);
    const double curvature = before - 2 * at + after;
    if (curvature < 0) offset = 0.5 * (before - after) / curvature;
  }
  return (static_cast<double>(peak) + offset) * rateHz / static_cast<double>(length);
}

// The frequency from the phase's slope over chunks of half a spectrum segment, demodulated at `hz`: within half a
// bin of the truth, the phase turns by less than a quarter turn per chunk, so it unwraps without doubt. A chunk
// longer than a block is summed in block-long parts.
template <typename Value>
double PhaseSlopeHz(const Values<Value>& y, double hz, double mean, double secondsPerSample) {
  const std::size_t n = y.Count();
  const std::size_t chunk = PowerOfTwoAtMost(std::min(n, maxSpectrumSegment)) / 2;
  if (chunk < 2 || n / chunk < 2) return hz;
  const std::size_t chunks = n / chunk;
  const std::size_t part = std::min(chunk, fitBlockLength);  // both powers of two: a chunk is whole parts
  const std::size_t partsPerChunk = chunk / part;
  std::vector<std::complex<double>> parts(chunks * partsPerChunk);
  SweepUnits(y, parts.size(), [&](std::size_t u) {
    fit::Rotation rotation(twoPi * hz, 0);
    rotation.Seek(secondsPerSample);
    double re = 0, im = 0;
    for (std::size_t i = u * part; i < (u + 1) * part; ++i) {
      double s = 0, c = 0;
      rotation.At(static_cast<double>(i) * secondsPerSample, s, c);
      const double value = y[i] - mean;
      re += value * c;
      im -= value * s;
    }
    parts[u] = {re, im};
  });
  double sw = 0, swt = 0, swp = 0, swtt = 0, swtp = 0;
  double previous = 0;
  for (std::size_t j = 0; j < chunks; ++j) {
    std::complex<double> sum = 0;
    for (std::size_t k = 0; k < partsPerChunk; ++k) sum += parts[j * partsPerChunk + k];
    const double re = sum.real(), im = sum.imag();
    double phase = std::atan2(im, re);
    if (j > 0) phase += twoPi * std::round((previous - phase) / twoPi);
    previous = phase;
    const double w = re * re + im * im;
    const double t = (static_cast<double>(j * chunk) + static_cast<double>(chunk - 1) / 2) * secondsPerSample;
    sw += w;
    swt += w * t;
    swp += w * phase;
    swtt += w * t * t;
    swtp += w * t * phase;
  }
  const double denominator = sw * swtt - swt * swt;
  if (!(denominator > 0)) return hz;
  const double slope = (sw * swtp - swt * swp) / denominator;
  const double refined = hz + slope / twoPi;
  return std::isfinite(refined) && refined > 0 ? refined : hz;
}

// a, phi, c of a·E·sin(2π·f·t + phi) + c at the given f and decay, E = e^(−t/tau) (tau infinite: no decay).
template <typename Value>
std::array<double, 3> SineLinearPart(const Values<Value>& y, double hz, double tau, double secondsPerSample) {
  const auto sums = Sum<9>(y, 0, y.Count(), [&](std::size_t from, std::size_t to, std::array<double, 9>& s) {
    fit::Rotation rotation(twoPi * hz, 0);
    fit::Decay decay(1 / tau);  // tau infinite: 1 throughout
    rotation.Seek(secondsPerSample);
    decay.Seek(secondsPerSample);
    for (std::size_t i = from; i < to; ++i) {
      const double t = static_cast<double>(i) * secondsPerSample;
      double sine = 0, cosine = 0;
      rotation.At(t, sine, cosine);
      const double e = decay.At(t);
      const double u = e * sine, v = e * cosine, value = y[i];
      s[0] += u * u;
      s[1] += u * v;
      s[2] += u;
      s[3] += v * v;
      s[4] += v;
      s[5] += 1;
      s[6] += u * value;
      s[7] += v * value;
      s[8] += value;
    }
  });
  Eigen::Matrix3d normal;
  normal << sums[0], sums[1], sums[2], sums[1], sums[3], sums[4], sums[2], sums[4], sums[5];
  const Eigen::Vector3d right(sums[6], sums[7], sums[8]);
  const Eigen::Vector3d solution = normal.ldlt().solve(right);
  return {std::hypot(solution(0), solution(1)), std::atan2(solution(1), solution(0)), solution(2)};
}

// From the power of the first half against the second: e^(−2t/tau) makes their ratio e^(span/tau).
template <typename Value>
double HalvesTau(const Values<Value>& y, double mean, double secondsPerSample) {
  const std::size_t half = y.Count() / 2;
  const auto power = Sum<2>(y, 0, 2 * half, [&](std::size_t from, std::size_t to, std::array<double, 2>& s) {
    for (std::size_t i = from; i < to; ++i) s[i < half ? 0 : 1] += (y[i] - mean) * (y[i] - mean);
  });
  const double span = static_cast<double>(2 * half) * secondsPerSample;
  const double tau = span / std::log(power[0] / power[1]);
  return std::isfinite(tau) && tau != 0 ? tau : 10 * span;
}

template <typename Value>
std::vector<std::vector<double>> SineStarts(const Values<Value>& y, double rateHz, bool damped) {
  const double secondsPerSample = 1.0 / rateHz;
  const double mean = Mean(y, 0, y.Count());
  const double hz = PhaseSlopeHz(y, PeakHz(y, rateHz), mean, secondsPerSample);
  if (!damped) {
    const auto linear = SineLinearPart(y, hz, INFINITY, secondsPerSample);
    return {{linear[0], hz, linear[1], linear[2]}};
  }
  std::vector<std::vector<double>> starts;
  const double span = static_cast<double>(y.Count()) * secondsPerSample;
  for (const double tau : {HalvesTau(y, mean, secondsPerSample), 10 * span}) {
    const auto linear = SineLinearPart(y, hz, tau, secondsPerSample);
    starts.push_back({linear[0], tau, hz, linear[1], linear[2]});
  }
  return starts;
}

template <typename Value>
std::vector<double> ExponentialStart(const Values<Value>& y, double secondsPerSample) {
  const std::size_t n = y.Count();
  const std::size_t third = std::max<std::size_t>(1, n / 3);
  const double m1 = Mean(y, 0, third);
  const double m2 = Mean(y, third, std::min(n, 2 * third));
  const double m3 = Mean(y, std::min(n - 1, 2 * third), std::min(n, 3 * third));
  double c = (m1 * m3 - m2 * m2) / (m1 + m3 - 2 * m2);
  const double ratio = (m2 - c) / (m1 - c);
  if (!std::isfinite(c) || !(ratio > 0) || ratio == 1) c = 2 * m3 - m2;
  const double sign = m1 > c ? 1.0 : -1.0;
  const auto s = Sum<5>(y, 0, n, [&](std::size_t from, std::size_t to, std::array<double, 5>& sums) {
    for (std::size_t i = from; i < to; ++i) {
      const double z = sign * (y[i] - c);
      if (!(z > 0)) continue;
      const double t = static_cast<double>(i) * secondsPerSample;
      const double w = z * z;
      const double l = std::log(z);
      sums[0] += w;
      sums[1] += w * t;
      sums[2] += w * l;
      sums[3] += w * t * t;
      sums[4] += w * t * l;
    }
  });
  const double sw = s[0], swt = s[1], swl = s[2], swtt = s[3], swtl = s[4];
  const double spread = sw * swtt - swt * swt;
  const double slope = spread != 0 ? (sw * swtl - swt * swl) / spread : 0.0;
  const double intercept = (swl - slope * swt) / sw;
  double a = sign * std::exp(intercept);
  double tau = -1 / slope;
  if (!std::isfinite(a) || !std::isfinite(tau) || slope == 0) {
    a = m1 - c;
    tau = static_cast<double>(n) * secondsPerSample;
  }
  return {a, tau, c};
}

// a and c of a·e^(−t/tau) + c at the given tau by linear least squares, with the sum of squared residuals they
// leave (from the sums, so a start costs one sweep).
struct ExponentialAtTau {
  std::vector<double> parameters;
  double residualSquares = INFINITY;
};

template <typename Value>
ExponentialAtTau ExponentialLinearPart(const Values<Value>& y, double tau, double secondsPerSample) {
  const auto s = Sum<6>(y, 0, y.Count(), [&](std::size_t from, std::size_t to, std::array<double, 6>& sums) {
    fit::Decay decay(1 / tau);
    decay.Seek(secondsPerSample);
    for (std::size_t i = from; i < to; ++i) {
      const double e = decay.At(static_cast<double>(i) * secondsPerSample);
      const double value = y[i];
      sums[0] += e * e;
      sums[1] += e;
      sums[2] += 1;
      sums[3] += e * value;
      sums[4] += value;
      sums[5] += value * value;
    }
  });
  const double determinant = s[0] * s[2] - s[1] * s[1];
  const double a = (s[3] * s[2] - s[1] * s[4]) / determinant;
  const double c = (s[0] * s[4] - s[1] * s[3]) / determinant;
  const double squares = s[5] - 2 * a * s[3] - 2 * c * s[4] + a * a * s[0] + 2 * a * c * s[1] + c * c * s[2];
  if (!std::isfinite(a) || !std::isfinite(c) || !std::isfinite(squares)) return {};
  return {{a, tau, c}, squares};
}

// The log-linear start, and since tau cannot change sign through infinity during the fit, the opposite sign and a
// slow growth and decay, each with its best a and c: under noise the log-linear slope may have the wrong sign.
template <typename Value>
std::vector<double> ExponentialStartOfAll(const Values<Value>& y, double secondsPerSample) {
  const std::vector<double> logLinear = ExponentialStart(y, secondsPerSample);
  const double span = static_cast<double>(y.Count()) * secondsPerSample;
  std::vector<double> best = logLinear;
  double bestSquares = INFINITY;
  for (const double tau : {logLinear[1], -logLinear[1], 3 * span, -3 * span}) {
    if (!std::isfinite(tau) || tau == 0) continue;
    const ExponentialAtTau start = ExponentialLinearPart(y, tau, secondsPerSample);
    if (start.residualSquares < bestSquares) {
      best = start.parameters;
      bestSquares = start.residualSquares;
    }
  }
  return best;
}

struct Extremes {
  double highest = -std::numeric_limits<double>::infinity();
  double lowest = std::numeric_limits<double>::infinity();
  std::size_t atHighest = 0;  // the first sample of each
  std::size_t atLowest = 0;
};

template <typename Value>
Extremes FindExtremes(const Values<Value>& y) {
  std::vector<Extremes> slots(FitBlockCount(y.Count()));
  SweepUnits(y, slots.size(), [&](std::size_t block) {
    Extremes& e = slots[block];
    const std::size_t from = block * fitBlockLength;
    for (std::size_t i = from; i < std::min(y.Count(), from + fitBlockLength); ++i) {
      const double value = y[i];
      if (value > e.highest) e = {value, e.lowest, i, e.atLowest};
      if (value < e.lowest) e = {e.highest, value, e.atHighest, i};
    }
  });
  Extremes all;
  for (const Extremes& e : slots) {
    if (e.highest > all.highest) all = {e.highest, all.lowest, e.atHighest, all.atLowest};
    if (e.lowest < all.lowest) all = {all.highest, e.lowest, all.atHighest, e.atLowest};
  }
  return all;
}

// The last sample from `peak` in the direction `step` (±1) whose height above c, counted towards `sign`, is more
// than half the peak's.
template <typename Value>
std::size_t HalfHeightEnd(const Values<Value>& y, std::size_t peak, int step, double c, double sign, double half) {
  std::size_t at = peak;
  for (std::size_t walked = 0;; ++walked) {
    if (walked % fitBlockLength == fitBlockLength - 1 && y.Stopped()) throw SweepStopped{};
    const bool atEdge = step < 0 ? at == 0 : at + 1 == y.Count();
    if (atEdge) return at;
    const std::size_t next = step < 0 ? at - 1 : at + 1;
    if (!(sign * (y[next] - c) > half)) return at;
    at = next;
  }
}

// sigma of a bell of height |a| at mu whose area within [0, span] is `area`: the share of its whole area that lies
// in the range depends on sigma itself, so it is found by a few rounds (a bell at an edge shows half its area).
double SigmaFromArea(double area, double height, double mu, double span) {
  const double whole = height * std::sqrt(2 * std::numbers::pi);
  double sigma = area / whole;
  for (int round = 0; round < 8 && sigma > 0; ++round) {
    const double share =
        0.5 * (std::erf((span - mu) / (sigma * std::numbers::sqrt2)) + std::erf(mu / (sigma * std::numbers::sqrt2)));
    if (!(share > 0)) break;
    sigma = area / (whole * share);
  }
  return sigma;
}

template <typename Value>
std::vector<std::vector<double>> GaussianStarts(const Values<Value>& y, double secondsPerSample) {
  const std::size_t n = y.Count();
  const std::size_t edge = std::max<std::size_t>(1, n / 20);
  const double leftEdge = Mean(y, 0, edge);
  const double rightEdge = Mean(y, n - edge, n);
  const double mean = Mean(y, 0, n);
  const double span = static_cast<double>(n) * secondsPerSample;
  const Extremes extremes = FindExtremes(y);
  std::vector<std::vector<double>> starts;
  for (const double sign : {1.0, -1.0}) {
    const std::size_t peak = sign > 0 ? extremes.atHighest : extremes.atLowest;
    const double mu = static_cast<double>(peak) * secondsPerSample;
    // The baseline: the edge on the far side of the bell's height (the other edge may hold the bell), or both.
    const double outerEdge = sign > 0 ? std::min(leftEdge, rightEdge) : std::max(leftEdge, rightEdge);
    for (const double c : {outerEdge, (leftEdge + rightEdge) / 2}) {
      const double a = y[peak] - c;
      if (!(sign * a > 0)) continue;
      const std::size_t left = HalfHeightEnd(y, peak, -1, c, sign, sign * a / 2);
      const std::size_t right = HalfHeightEnd(y, peak, 1, c, sign, sign * a / 2);
      const double widerSide = static_cast<double>(std::max(peak - left, right - peak));
      const double fullWidthAtHalf = (2 * widerSide + 1) * secondsPerSample;
      starts.push_back({a, mu, fullWidthAtHalf / (2 * std::sqrt(2 * std::numbers::ln2)), c});
      // Under noise the half height is crossed early; the signed area, in which noise cancels, is not.
      const double area = sign * (mean - c) * span;
      if (area > 0) starts.push_back({a, mu, SigmaFromArea(area, sign * a, mu, span), c});
    }
  }
  return starts;
}

template <typename Value>
std::vector<std::vector<double>> Starts(const FitKind& kind, const Values<Value>& y, double rateHz) {
  const double secondsPerSample = 1.0 / rateHz;
  switch (kind.model) {
    case FitModel::Exponential:
      return {ExponentialStartOfAll(y, secondsPerSample)};
    case FitModel::Gaussian:
      return GaussianStarts(y, secondsPerSample);
    case FitModel::Sine:
      return SineStarts(y, rateHz, false);
    case FitModel::DampedSine:
      return SineStarts(y, rateHz, true);
    case FitModel::Line:
    case FitModel::Polynomial:
      break;
  }
  return {};
}

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

std::optional<std::vector<double>> StartingValues(const FitKind& kind, const FitSamples& samples,
                                                  const PassSettings& pass) {
  std::vector<std::vector<double>> starts;
  try {
    starts = WithValues(samples, [&](auto values, double scale) {
      return Starts(kind, Values<typename decltype(values)::value_type>{values, scale, pass}, samples.rateHz);
    });
  } catch (const SweepStopped&) {
    return std::nullopt;
  }
  std::erase_if(starts, [](const std::vector<double>& start) { return !AllFinite(start); });
  if (starts.empty()) return std::vector<double>(ParameterCount(kind), NAN);
  if (starts.size() == 1) return starts.front();
  std::size_t best = 0;
  double bestSquares = INFINITY;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::optional<NormalSums> sums = SumNormalEquations(kind.model, starts[k], samples, pass);
    if (!sums) return std::nullopt;
    if (sums->rr < bestSquares) {
      best = k;
      bestSquares = sums->rr;
    }
  }
  return starts[best];
}

}  // namespace sondral
