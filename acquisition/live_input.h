#pragma once
// The live input value: the mean of 100 conversions, shown to one decimal in converter counts.
#include <span>
#include <string>

namespace sondral {

inline constexpr int liveReadingCount = 100;
inline constexpr char noAdcText[] = "No ADC";

// floor(sum x 10 / 100 + 0.5) x 0.1: the mean rounded to one decimal, halves up.
double LiveInputMean(double sumOfReadings);

// "+000.0;-000.0;+000.0": always a sign, at least three integer digits, one decimal (halves away from zero).
std::string FormatLiveValue(double value);

}  // namespace sondral
