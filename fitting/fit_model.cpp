/*
 * Gives each FitKind its display name, parameter count, parameter names and units, and evaluates
 * its curve at a time t. ParameterUnit works from ParameterName's result, so a parameter's unit
 * follows its name. CurveAt reads the parameters in the order ParameterName lists them. Callers
 * must keep `index` below ParameterCount and pass at least that many parameters.
 */
#include "fitting/fit_model.h"

#include <array>
#include <cmath>
#include <numbers>

namespace sondral {
namespace {

// Appended rather than "text" + std::to_string(n): GCC 12 warns falsely (-Wrestrict) about the latter when it
// optimises.
std::string Joined(const char* text, std::size_t number) {
  std::string joined = text;
  joined += std::to_string(number);
  return joined;
}

}  // namespace

std::string FitModelName(const FitKind& kind) {
  switch (kind.model) {
    case FitModel::Line:
      return "Line";
    case FitModel::Polynomial:
      // The degree goes into the name as a number, so degree 3 gives "Polynomial 3".
      return Joined("Polynomial ", static_cast<std::size_t>(kind.degree));
    case FitModel::Exponential:
      return "Exponential";
    case FitModel::Gaussian:
      return "Gaussian";
    case FitModel::Sine:
      return "Sine";
    case FitModel::DampedSine:
      return "Damped Sine";
  }
  // Every enumerator returns above, so this is reached only by a value outside the enum.
  return "";
}

std::size_t ParameterCount(const FitKind& kind) {
  switch (kind.model) {
    case FitModel::Line:
      return 2;
    case FitModel::Polynomial:
      // Degree k has the coefficients p0 to pk, so degree 6 gives 7, which equals
      // maxFitParameters.
      return static_cast<std::size_t>(kind.degree) + 1;
    case FitModel::Exponential:
      return 3;
    case FitModel::Gaussian:
    case FitModel::Sine:
      return 4;
    case FitModel::DampedSine:
      return 5;
  }
  return 0;
}

std::string ParameterName(const FitKind& kind, std::size_t index) {
  switch (kind.model) {
    case FitModel::Line:
      // There is no range check here: any index other than 0 gives "b".
      return index == 0 ? "a" : "b";
    case FitModel::Polynomial:
      return Joined("p", index);
    case FitModel::Exponential:
      // The index must be below ParameterCount, because indexing past the array's end is
      // undefined.
      return std::string(std::array{"a", "tau", "c"}[index]);
    case FitModel::Gaussian:
      return std::string(std::array{"a", "mu", "sigma", "c"}[index]);
    case FitModel::Sine:
      return std::string(std::array{"a", "f", "phi", "c"}[index]);
    case FitModel::DampedSine:
      return std::string(std::array{"a", "tau", "f", "phi", "c"}[index]);
  }
  return "";
}

std::string ParameterUnit(const FitKind& kind, std::size_t index) {
  const std::string name = ParameterName(kind, index);
  if (name == "tau" || name == "mu" || name == "sigma") return "s";
  if (name == "f") return "Hz";
  if (name == "phi") return "rad";
  // The slope multiplies t, so it is in the values' unit per second, which is written "1/s".
  if (kind.model == FitModel::Line && index == 0) return "1/s";
  if (kind.model == FitModel::Polynomial && index == 1) return "1/s";
  // pk multiplies t^k, so index 3 gives "1/s^3". Polynomial names start with "p", so the name
  // checks above never match them.
  if (kind.model == FitModel::Polynomial && index > 1) return Joined("1/s^", index);
  return "";
}

double CurveAt(const FitKind& kind, std::span<const double> p, double t) {
  constexpr double twoPi = 2 * std::numbers::pi;
  switch (kind.model) {
    case FitModel::Line:
      return p[0] * t + p[1];
    case FitModel::Polynomial: {
      double value = 0;
      // Horner's rule, taken from the highest coefficient down; the span's length sets the degree.
      // Example: p = {1, 2, 3} at t = 2 goes 3, then 3·2 + 2 = 8, then 8·2 + 1 = 17, which is 1 +
      // 2·2 + 3·4.
      for (std::size_t k = p.size(); k-- > 0;) value = value * t + p[k];
      return value;
    }
    case FitModel::Exponential:
      return p[0] * std::exp(-t / p[1]) + p[2];
    case FitModel::Gaussian: {
      // u is t's distance from mu, measured in sigmas.
      const double u = (t - p[1]) / p[2];
      return p[0] * std::exp(-0.5 * u * u) + p[3];
    }
    case FitModel::Sine:
      return p[0] * std::sin(twoPi * p[1] * t + p[2]) + p[3];
    case FitModel::DampedSine:
      return p[0] * std::exp(-t / p[1]) * std::sin(twoPi * p[2] * t + p[3]) + p[4];
  }
  return 0;
}

}  // namespace sondral
