#pragma once
// Our own float-to-text engine for the small number-pattern language of the digital panel:
//   up to three ";"-separated sections (positive; negative; zero), "0" digit placeholders, "." the decimal point,
//   "e+"/"e-" scientific notation with at least as many exponent digits as zeros follow, other characters literal.
// With one section a negative value gets a leading "-". The last placeholder is rounded to nearest, halves away
// from zero, on the exact binary value, so both builds give the same digits.
#include <string>
#include <string_view>

namespace sondral {

std::string FormatFloat(std::string_view pattern, long double value);

// The integer part of log10(x) for finite x > 0, exact at powers of ten (the library log10 may land a hair low).
int IntegerLog10(long double x);
// floor(log10(x)) for finite x > 0, exact at powers of ten; 0 for anything else.
int FloorLog10(long double x);

}  // namespace sondral
