#include "fitting/fit_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace sondral {
namespace {

constexpr int maxDecimals = 30;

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

std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string SignificantDigits(double value, int digits) {
  return WithoutTrailingZeros(Fixed(value, digits - 1 - DecimalExponent(value)));
}

std::string ValueText(double value, double error) {
  int decimals = 6 - DecimalExponent(value);
  if (error > 0) decimals = std::max(decimals, 1 - DecimalExponent(error));
  return Fixed(value, decimals);
}

std::string ErrorText(double error) { return error == 0 ? "0" : SignificantDigits(error, 4); }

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
    text += ParameterName(fit.kind, k) + " = " + ValueText(Shown(fit, k), fit.standardErrors[k]) + " \xB1 " +
            ErrorText(fit.standardErrors[k]) + (unit == "s" || unit == "Hz" ? " " + unit : "") + "; ";
  }
  return text + "R^2 = " + SignificantDigits(fit.rSquared, 8) +
         "; RMS residual = " + SignificantDigits(fit.rmsResidual, 8);
}

std::string FitCopyText(const FitResult& fit) {
  if (fit.status != FitStatus::Fitted) return "";
  std::string text = "Model\t" + FitModelName(fit.kind) + "\r\n";
  text += "Range\t" + Fixed(fit.startSeconds, 6) + "\t" + Fixed(fit.endSeconds, 6) + "\r\n";
  for (std::size_t k = 0; k < fit.parameters.size(); ++k) {
    text += ParameterName(fit.kind, k) + "\t" + ValueText(Shown(fit, k), fit.standardErrors[k]) + "\t" +
            ErrorText(fit.standardErrors[k]) + "\t" + ParameterUnit(fit.kind, k) + "\r\n";
  }
  text += "R^2\t" + SignificantDigits(fit.rSquared, 8) + "\r\n";
  return text + "RMS residual\t" + SignificantDigits(fit.rmsResidual, 8) + "\r\n";
}

}  // namespace sondral
