#pragma once
// How the viewer writes a measured figure: four significant digits, whatever the figure's size.
#include <string>

namespace sondral {

// Four significant digits, trailing zeros kept (15.18, 48.30, 1.070, 0.01234, 100.0; 0 and -0 read "0.000"), fixed
// for a value that rounds into [1e-4, 1e4), else the exponent form "1.234e-05", "1.000e+04". '.' is the decimal
// point whatever the locale, and the text is the same in every build.
[[nodiscard]] std::string FourSignificant(double value);

}  // namespace sondral
