#pragma once
// Where the outside analysis programs are looked for first: the paths a new settings record holds.

namespace sondral {

inline constexpr char spectraLabDefaultPath[] = "c:\\Programs\\speclab\\bin\\softest.exe";
inline constexpr char tableCurveDefaultPath[] = "C:\\PROGRAMS\\TC2Dv5Trial\\tc2ddemo.exe";
inline constexpr char peakFitDefaultPath[] = "C:\\Program Files\\SPSS Science Demos\\PeakFit v4 Demo\\pf.exe";

}  // namespace sondral
