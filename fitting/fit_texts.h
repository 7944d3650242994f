#pragma once
// The fit's read-out and its "Copy Fit" text.
//
// Read-out (one line, Windows ANSI: "±" is byte 0xB1, as every single-byte Windows code page has it):
//   Fit Sine from 0.000 s: a = 9000.123 ± 0.4567; f = 437.250012 ± 0.0000213 Hz; phi = 0.7000123 ± 0.0000456;
//   c = -300.0123 ± 0.0101; R^2 = 0.9998765; RMS residual = 199.98765
// - the range's start in the file's time with three decimals; mu too is in the file's time;
// - each value with at least 7 significant digits, and down to its standard error's second significant digit;
// - each standard error with 4 significant digits, trailing zeros after the point dropped;
// - " s" after tau, mu and sigma, " Hz" after f;
// - R^2 and the RMS residual with 8 significant digits, trailing zeros after the point dropped;
// - each number in fixed form unless that would lose its digits (more than 30 decimals, or 1e21 and beyond): then
//   in exponent form with the same significant digits, "5.300000e-30 ± 1.9e-31".
// Failures: "Fit <model>: too few points (<n> shown, <k> needed)", "Fit <model>: no fit (the data are flat)",
// "Fit <model>: did not converge", "Fit <model>: not enough memory"; a stopped fit has no text.
//
// Copy text, tab-separated lines for a spreadsheet, each ending in CR LF (the clipboard's text):
//   Model  <name>
//   Range  <start>  <end>          seconds with 6 decimals, the file's time
//   <name> <value> <error> <unit>  one line per parameter, as in the read-out; the unit as ParameterUnit gives it
//   R^2    <value>
//   RMS residual  <value>
#include <string>

#include "fitting/fit_curve.h"

namespace sondral {

[[nodiscard]] std::string FitReadout(const FitResult& fit);
// Empty unless the fit is Fitted.
[[nodiscard]] std::string FitCopyText(const FitResult& fit);

}  // namespace sondral
