#pragma once
// The curves Quick Look fits through the shown range, with their parameters' names and units. Time t runs from
// the first shown sample (t = 0 there), so that a decay fitted late in a long file stays finite.
#include <cstddef>
#include <span>
#include <string>

namespace sondral {

enum class FitModel {
  Line,         // a·t + b
  Polynomial,   // p0 + p1·t + … + pk·t^k, degree k of 2 … 6
  Exponential,  // a·e^(−t/tau) + c
  Gaussian,     // a·e^(−(t−mu)²/(2·sigma²)) + c
  Sine,         // a·sin(2π·f·t + phi) + c
  DampedSine,   // a·e^(−t/tau)·sin(2π·f·t + phi) + c
};

inline constexpr int minPolynomialDegree = 2;
inline constexpr int maxPolynomialDegree = 6;
inline constexpr std::size_t maxFitParameters = maxPolynomialDegree + 1;

// A model and, for a polynomial, its degree.
struct FitKind {
  FitModel model = FitModel::Line;
  int degree = 0;  // Polynomial only: minPolynomialDegree … maxPolynomialDegree
};

// "Line", "Polynomial 3", "Exponential", "Gaussian", "Sine", "Damped Sine".
[[nodiscard]] std::string FitModelName(const FitKind& kind);
[[nodiscard]] std::size_t ParameterCount(const FitKind& kind);
// In the order the curve's formula names them: "a", "b"; "p0" … "pk"; "a", "tau", "c"; "a", "mu", "sigma", "c";
// "a", "f", "phi", "c"; "a", "tau", "f", "phi", "c".
[[nodiscard]] std::string ParameterName(const FitKind& kind, std::size_t index);
// "s" for tau, mu and sigma, "Hz" for f, "rad" for phi, "1/s" for a line's slope, "1/s^k" for pk; "" for the
// others, which are in the values' own unit.
[[nodiscard]] std::string ParameterUnit(const FitKind& kind, std::size_t index);
// The curve at `t` seconds from the range's first sample, with `parameters` in the order above.
[[nodiscard]] double CurveAt(const FitKind& kind, std::span<const double> parameters, double t);

}  // namespace sondral
