#pragma once
// The nonlinear curves with their analytic Jacobians, as the passes of the fit evaluate them: each turns its
// parameters into the constants of its inner loop once; a copy per block is told the time step (Seek), then gives
// the curve's value and its derivatives by each parameter (in the order of fit_model.h) at consecutive samples'
// times (Next). Sines and decays advance by a rotation or a factor per sample, taken exactly again every
// `reseedSamples`: a library sine or exponential per sample took most of a pass, and the drift of 64 steps
// (about 1e-14) is far below the fit's precision.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

namespace sondral::fit {

inline constexpr double twoPi = 2 * std::numbers::pi;
inline constexpr int reseedSamples = 64;

// sin and cos of omega·t + phi at consecutive samples' times.
class Rotation {
 public:
  Rotation(double omega, double phi) : omega_(omega), phi_(phi) {}
  void Seek(double secondsPerSample) {
    stepSin_ = std::sin(omega_ * secondsPerSample);
    stepCos_ = std::cos(omega_ * secondsPerSample);
    left_ = 0;
  }
  // At t, the time of the sample after the previous call's (or any sample after Seek).
  void At(double t, double& s, double& c) {
    if (left_ == 0) {
      const double angle = omega_ * t + phi_;
      sin_ = std::sin(angle);
      cos_ = std::cos(angle);
      left_ = reseedSamples;
    }
    s = sin_;
    c = cos_;
    const double next = sin_ * stepCos_ + cos_ * stepSin_;
    cos_ = cos_ * stepCos_ - sin_ * stepSin_;
    sin_ = next;
    --left_;
  }

 private:
  double omega_, phi_;
  double stepSin_ = 0, stepCos_ = 1, sin_ = 0, cos_ = 1;
  int left_ = 0;
};

// e^(−t·rate) at consecutive samples' times.
class Decay {
 public:
  explicit Decay(double rate) : rate_(rate) {}
  void Seek(double secondsPerSample) {
    step_ = std::exp(-secondsPerSample * rate_);
    left_ = 0;
  }
  double At(double t) {
    if (left_ == 0) {
      value_ = std::exp(-t * rate_);
      left_ = reseedSamples;
    }
    const double value = value_;
    value_ *= step_;
    --left_;
    return value;
  }

 private:
  double rate_;
  double step_ = 1, value_ = 1;
  int left_ = 0;
};

struct ExponentialCurve {
  static constexpr std::size_t parameters = 3;  // a, tau, c
  explicit ExponentialCurve(std::span<const double> p) : a(p[0]), tau(p[1]), c(p[2]), invTau(1 / p[1]), decay(invTau) {}
  void Seek(double secondsPerSample) { decay.Seek(secondsPerSample); }
  double Next(double t, double* d) {
    const double e = decay.At(t);
    d[0] = e;
    d[1] = a * e * t * invTau * invTau;
    d[2] = 1;
    return a * e + c;
  }
  double a, tau, c, invTau;
  Decay decay;
};

struct GaussianCurve {
  static constexpr std::size_t parameters = 4;  // a, mu, sigma, c
  explicit GaussianCurve(std::span<const double> p) : a(p[0]), mu(p[1]), c(p[3]), invSigma(1 / p[2]) {}
  void Seek(double) {}
  double Next(double t, double* d) const {
    const double u = (t - mu) * invSigma;  // (t − mu) / sigma
    const double g = std::exp(-0.5 * u * u);
    d[0] = g;
    d[1] = a * g * u * invSigma;
    d[2] = a * g * u * u * invSigma;
    d[3] = 1;
    return a * g + c;
  }
  double a, mu, c, invSigma;
};

struct SineCurve {
  static constexpr std::size_t parameters = 4;  // a, f, phi, c
  explicit SineCurve(std::span<const double> p) : a(p[0]), c(p[3]), rotation(twoPi * p[1], p[2]) {}
  void Seek(double secondsPerSample) { rotation.Seek(secondsPerSample); }
  double Next(double t, double* d) {
    double s = 0, cosine = 0;
    rotation.At(t, s, cosine);
    const double ac = a * cosine;
    d[0] = s;
    d[1] = ac * twoPi * t;
    d[2] = ac;
    d[3] = 1;
    return a * s + c;
  }
  double a, c;
  Rotation rotation;
};

struct DampedSineCurve {
  static constexpr std::size_t parameters = 5;  // a, tau, f, phi, c
  explicit DampedSineCurve(std::span<const double> p)
      : a(p[0]), invTau(1 / p[1]), c(p[4]), decay(invTau), rotation(twoPi * p[2], p[3]) {}
  void Seek(double secondsPerSample) {
    decay.Seek(secondsPerSample);
    rotation.Seek(secondsPerSample);
  }
  double Next(double t, double* d) {
    double s = 0, cosine = 0;
    rotation.At(t, s, cosine);
    const double e = decay.At(t);
    const double es = e * s;
    const double aec = a * e * cosine;
    d[0] = es;
    d[1] = a * es * t * invTau * invTau;
    d[2] = aec * twoPi * t;
    d[3] = aec;
    d[4] = 1;
    return a * es + c;
  }
  double a, invTau, c;
  Decay decay;
  Rotation rotation;
};

}  // namespace sondral::fit
