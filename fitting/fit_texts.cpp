#include "fitting/fit_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace sondral {
namespace {

constexpr int maxDecimals = 30;
// From here on a double's whole part has digits it does not hold: exponent form instead.
constexpr double fixedBelow = 1e21;

int DecimalExponent(double value) {
  return value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
}

// `value` in fixed notation, correctly rounded and the same in every build; never "-0".
std::string Fixed(double value, int decimals) {
  char text[400];
  const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed,
                                                 std::clamp(decimals, 0, maxDecimals));
  std::string result(std::begin(text), end.ptr);
  if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
  return result;
}

// "5.300000e-30": `decimals` after the mantissa's point, at most a double's.
std::string Exponent(double value, int decimals) {
  char text[64];
  const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific,
                                                 std::clamp(decimals, 0, 16));
  return std::string(std::begin(text), end.ptr);
}

// Fixed form would lose the digits asked for when they lie beyond its decimals, or show digits a double does not
// hold before the point.
bool FixedKeepsDigits(double value, int decimals) {
  return decimals <= maxDecimals && !(std::fabs(value) >= fixedBelow);
}

std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  const std::size_t exponent = std::min(text.find('e'), text.size());
  const std::size_t kept = text.find_last_not_of('0', exponent - 1) + 1;
  text.erase(kept, exponent - kept);
  if (text[kept - 1] == '.') text.erase(kept - 1, 1);
  return text;
}

std::string SignificantDigits(double value, int digits) {
  const int decimals = digits - 1 - DecimalExponent(value);
  return WithoutTrailingZeros(FixedKeepsDigits(value, decimals) ? Fixed(value, decimals) : Exponent(value, digits - 1));
}

// A value with at least 7 significant digits and down to its error's second, the error with 4; both in exponent
// form when the value's fixed form would lose digits, so that they read alike.
struct ValueAndError {
  std::string value;
  std::string error;
};

ValueAndError ValueAndErrorText(double value, double error) {
  int decimals = 6 - DecimalExponent(value);
  if (error > 0) decimals = std::max(decimals, 1 - DecimalExponent(error));
  const std::string errorDigits = error == 0 ? "0" : SignificantDigits(error, 4);
  if (FixedKeepsDigits(value, decimals) && !(error >= fixedBelow)) return {Fixed(value, decimals), errorDigits};
  const std::string errorExponent = error == 0 ? "0" : WithoutTrailingZeros(Exponent(error, 3));
  return {Exponent(value, decimals + DecimalExponent(value)), errorExponent};
}

// The parameter's value for showing: mu in the file's time.
double Shown(const FitResult& fit, std::size_t index) {
  const bool mu = fit.kind.model == FitModel::Gaussian && index == 1;
  return fit.parameters[index] + (mu ? fit.startSeconds : 0.0);
}

std::string FailureText(const FitResult& fit) {
  const std::string head = "Fit " + FitModelName(fit.kind) + ": ";
  switch (fit.status) {
    case FitStatus::TooFewPoints:
      return head + "too few points (" + std::to_string(fit.shown) + " shown, " + std::to_string(fit.needed) +
             " needed)";
    case FitStatus::Flat:
      return head + "no fit (the data are flat)";
    case FitStatus::NotConverged:
      return head + "did not converge";
    case FitStatus::OutOfMemory:
      return head + "not enough memory";
    case FitStatus::Fitted:
    case FitStatus::Stopped:
      break;
  }
  return "";
}

}  // namespace

std::string FitReadout(const FitResult& fit) {
  if (fit.status != FitStatus::Fitted) return FailureText(fit);
  std::string text = "Fit " + FitModelName(fit.kind) + " from " + Fixed(fit.startSeconds, 3) + " s: ";
  for (std::size_t k = 0; k < fit.parameters.size(); ++k) {
    const std::string unit = ParameterUnit(fit.kind, k);
    const ValueAndError shown = ValueAndErrorText(Shown(fit, k), fit.standardErrors[k]);
    text += ParameterName(fit.kind, k) + " = " + shown.value + " \xB1 " + shown.error +
            (unit == "s" || unit == "Hz" ? " " + unit : "") + "; ";
  }
  return text + "R^2 = " + SignificantDigits(fit.rSquared, 8) +
         "; RMS residual = " + SignificantDigits(fit.rmsResidual, 8);
}

std::string FitCopyText(const FitResult& fit) {
  if (fit.status != FitStatus::Fitted) return "";
  std::string text = "Model\t" + FitModelName(fit.kind) + "\r\n";
  text += "Range\t" + Fixed(fit.startSeconds, 6) + "\t" + Fixed(fit.endSeconds, 6) + "\r\n";
  for (std::size_t k = 0; k < fit.parameters.size(); ++k) {
    const ValueAndError shown = ValueAndErrorText(Shown(fit, k), fit.standardErrors[k]);
    text += ParameterName(fit.kind, k) + "\t" + shown.value + "\t" + shown.error + "\t" + ParameterUnit(fit.kind, k) +
            "\r\n";
  }
  text += "R^2\t" + SignificantDigits(fit.rSquared, 8) + "\r\n";
  return text + "RMS residual\t" + SignificantDigits(fit.rmsResidual, 8) + "\r\n";
}

}  // namespace sondral
