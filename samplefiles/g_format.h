#pragma once
// Numbers as C's "%g" prints them: six significant digits, the shorter of fixed and exponent notation, trailing
// zeros removed, a point as decimal separator whatever the locale. Correctly rounded with exact ties to even and
// the same in every build; no printf, whose runtimes differ on ties (10.15625: "10.1562" or "10.1563").
#include <cstddef>
#include <cstdint>

namespace sondral {

inline constexpr std::size_t maxGTextLength = 13;  // "-1.79769e+308"

// Writes the text (no NUL) at `out` and returns its end.
char* FormatG(double value, char* out);

// The text of a number already rounded to six significant digits: ±digits × 10^(exponent10 - 5), with digits
// from 100000 to 999999 (exponent10 is the decimal exponent of the rounded number).
char* LayOutG(bool negative, std::uint32_t digits, int exponent10, char* out);

}  // namespace sondral
