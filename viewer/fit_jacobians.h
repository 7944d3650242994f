#pragma once
// The nonlinear curves with their analytic Jacobians, as the passes of the fit evaluate them: each turns its
// parameters into the constants of its inner loop once, then gives the curve's value at t and its derivatives
// by each parameter (in the order of fit_model.h).
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

namespace sondral::fit {

inline constexpr double twoPi = 2 * std::numbers::pi;

struct ExponentialCurve {
  static constexpr std::size_t parameters = 3;  // a, tau, c
  explicit ExponentialCurve(std::span<const double> p) : a(p[0]), tau(p[1]), c(p[2]), invTau(1 / p[1]) {}
  double operator()(double t, double* d) const {
    const double e = std::exp(-t * invTau);
    d[0] = e;
    d[1] = a * e * t * invTau * invTau;
    d[2] = 1;
    return a * e + c;
  }
  double a, tau, c, invTau;
};

struct GaussianCurve {
  static constexpr std::size_t parameters = 4;  // a, mu, sigma, c
  explicit GaussianCurve(std::span<const double> p) : a(p[0]), mu(p[1]), c(p[3]), invSigma(1 / p[2]) {}
  double operator()(double t, double* d) const {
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
  explicit SineCurve(std::span<const double> p) : a(p[0]), omega(twoPi * p[1]), phi(p[2]), c(p[3]) {}
  double operator()(double t, double* d) const {
    const double angle = omega * t + phi;
    const double s = std::sin(angle);
    const double ac = a * std::cos(angle);
    d[0] = s;
    d[1] = ac * twoPi * t;
    d[2] = ac;
    d[3] = 1;
    return a * s + c;
  }
  double a, omega, phi, c;
};

struct DampedSineCurve {
  static constexpr std::size_t parameters = 5;  // a, tau, f, phi, c
  explicit DampedSineCurve(std::span<const double> p)
      : a(p[0]), invTau(1 / p[1]), omega(twoPi * p[2]), phi(p[3]), c(p[4]) {}
  double operator()(double t, double* d) const {
    const double angle = omega * t + phi;
    const double e = std::exp(-t * invTau);
    const double es = e * std::sin(angle);
    const double aec = a * e * std::cos(angle);
    d[0] = es;
    d[1] = a * es * t * invTau * invTau;
    d[2] = aec * twoPi * t;
    d[3] = aec;
    d[4] = 1;
    return a * es + c;
  }
  double a, invTau, omega, phi, c;
};

}  // namespace sondral::fit
