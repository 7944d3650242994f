#include "fitting/fit_start.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <unsupported/Eigen/FFT>

#include "fitting/fit_jacobians.h"

namespace sondral {
namespace {

constexpr double twoPi = 2 * std::numbers::pi;
constexpr std::size_t maxSpectrumSegment = 65536;
constexpr std::size_t maxSpectrumSegments = 8;

// The range's values as doubles, one at a time, whatever their stored type.
template <typename Value>
struct Values {
  std::span<const Value> values;
  double scale;
  double operator[](std::size_t i) const { return scale * static_cast<double>(values[i]); }
  [[nodiscard]] std::size_t Count() const { return values.size(); }
};

template <typename Value>
double Mean(const Values<Value>& y, std::size_t begin, std::size_t end) {
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += y[i];
  return sum / static_cast<double>(end - begin);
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
    const std::size_t begin = segments == 1 ? 0 : j * (n - length) / (segments - 1);
    const double mean = Mean(y, begin, begin + length);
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
// bin of the truth, the phase turns by less than a quarter turn per chunk, so it unwraps without doubt.
template <typename Value>
double PhaseSlopeHz(const Values<Value>& y, double hz, double secondsPerSample) {
  const std::size_t n = y.Count();
  const std::size_t chunk = PowerOfTwoAtMost(std::min(n, maxSpectrumSegment)) / 2;
  if (chunk < 2 || n / chunk < 2) return hz;
  const std::size_t chunks = n / chunk;
  const double mean = Mean(y, 0, n);
  fit::Rotation rotation(twoPi * hz, 0);
  rotation.Seek(secondsPerSample);
  double sw = 0, swt = 0, swp = 0, swtt = 0, swtp = 0;
  double previous = 0;
  for (std::size_t j = 0; j < chunks; ++j) {
    double re = 0, im = 0;
    for (std::size_t i = j * chunk; i < (j + 1) * chunk; ++i) {
      double s = 0, c = 0;
      rotation.At(static_cast<double>(i) * secondsPerSample, s, c);
      const double value = y[i] - mean;
      re += value * c;
      im -= value * s;
    }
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
std::vector<double> SineLinearPart(const Values<Value>& y, double hz, double tau, double secondsPerSample) {
  Eigen::Matrix3d normal = Eigen::Matrix3d::Zero();
  Eigen::Vector3d right = Eigen::Vector3d::Zero();
  fit::Rotation rotation(twoPi * hz, 0);
  fit::Decay decay(1 / tau);  // tau infinite: 1 throughout
  rotation.Seek(secondsPerSample);
  decay.Seek(secondsPerSample);
  for (std::size_t i = 0; i < y.Count(); ++i) {
    const double t = static_cast<double>(i) * secondsPerSample;
    double s = 0, c = 0;
    rotation.At(t, s, c);
    const double e = decay.At(t);
    const Eigen::Vector3d basis(e * s, e * c, 1.0);
    normal += basis * basis.transpose();
    right += basis * y[i];
  }
  const Eigen::Vector3d solution = normal.ldlt().solve(right);
  return {std::hypot(solution(0), solution(1)), std::atan2(solution(1), solution(0)), solution(2)};
}

template <typename Value>
double HalvesTau(const Values<Value>& y, double secondsPerSample) {
  const std::size_t half = y.Count() / 2;
  const double mean = Mean(y, 0, y.Count());
  double first = 0, second = 0;
  for (std::size_t i = 0; i < half; ++i) first += (y[i] - mean) * (y[i] - mean);
  for (std::size_t i = half; i < 2 * half; ++i) second += (y[i] - mean) * (y[i] - mean);
  const double span = static_cast<double>(2 * half) * secondsPerSample;
  const double tau = span / std::log(first / second);
  return std::isfinite(tau) && tau > 0 ? tau : 10 * span;
}

template <typename Value>
std::vector<double> SineStart(const Values<Value>& y, double rateHz, bool damped) {
  const double secondsPerSample = 1.0 / rateHz;
  const double hz = PhaseSlopeHz(y, PeakHz(y, rateHz), secondsPerSample);
  const double tau = damped ? HalvesTau(y, secondsPerSample) : INFINITY;
  const std::vector<double> linear = SineLinearPart(y, hz, tau, secondsPerSample);
  if (damped) return {linear[0], tau, hz, linear[1], linear[2]};
  return {linear[0], hz, linear[1], linear[2]};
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
  double sw = 0, swt = 0, swl = 0, swtt = 0, swtl = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double z = sign * (y[i] - c);
    if (!(z > 0)) continue;
    const double t = static_cast<double>(i) * secondsPerSample;
    const double w = z * z;
    const double l = std::log(z);
    sw += w;
    swt += w * t;
    swl += w * l;
    swtt += w * t * t;
    swtl += w * t * l;
  }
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

template <typename Value>
std::vector<double> GaussianStart(const Values<Value>& y, double secondsPerSample) {
  const std::size_t n = y.Count();
  const std::size_t edge = std::max<std::size_t>(1, n / 20);
  const double c = (Mean(y, 0, edge) + Mean(y, n - edge, n)) / 2;
  std::size_t peak = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (std::fabs(y[i] - c) > std::fabs(y[peak] - c)) peak = i;
  }
  const double a = y[peak] - c;
  const double sign = a >= 0 ? 1.0 : -1.0;
  const double half = std::fabs(a) / 2;
  std::size_t left = peak;
  while (left > 0 && sign * (y[left - 1] - c) > half) --left;
  std::size_t right = peak;
  while (right + 1 < n && sign * (y[right + 1] - c) > half) ++right;
  const double fullWidthAtHalf = static_cast<double>(right - left + 1) * secondsPerSample;
  const double sigma = fullWidthAtHalf / (2 * std::sqrt(2 * std::numbers::ln2));
  return {a, static_cast<double>(peak) * secondsPerSample, sigma, c};
}

}  // namespace

std::vector<double> StartingValues(const FitKind& kind, const FitSamples& samples) {
  const double secondsPerSample = samples.SecondsPerSample();
  return WithValues(samples, [&](auto values, double scale) {
    const Values<typename decltype(values)::value_type> y{values, scale};
    switch (kind.model) {
      case FitModel::Exponential:
        return ExponentialStart(y, secondsPerSample);
      case FitModel::Gaussian:
        return GaussianStart(y, secondsPerSample);
      case FitModel::Sine:
        return SineStart(y, samples.rateHz, false);
      case FitModel::DampedSine:
        return SineStart(y, samples.rateHz, true);
      case FitModel::Line:
      case FitModel::Polynomial:
        break;
    }
    return std::vector<double>{};
  });
}

double SpectrumPeakHz(const FitSamples& samples) {
  return WithValues(samples, [&](auto values, double scale) {
    return PeakHz(Values<typename decltype(values)::value_type>{values, scale}, samples.rateHz);
  });
}

}  // namespace sondral
