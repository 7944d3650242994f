#pragma once
// The live input value: the mean of 100 conversions, shown to one decimal in converter counts.
#include <optional>
#include <span>
#include <string>

namespace sondral {

inline constexpr int liveReadingCount = 100;
inline constexpr char noAdcText[] = "No ADC";

// What the live-value field shows after a tick.
struct LiveReading {
  std::string text;  // FormatLiveValue's form, or "No ADC" / "None" / "Busy", or a recording's " 37 %"
  bool alarm;        // red instead of green
};

// floor(sum x 10 / 100 + 0.5) x 0.1: the mean rounded to one decimal, halves up.
double LiveInputMean(double sumOfReadings);

// "+000.0;-000.0;+000.0": always a sign, at least three integer digits, one decimal (halves away from zero).
std::string FormatLiveValue(double value);

// The converter's reading from the sum of its conversions; "No ADC" in red when no converter answered.
LiveReading ConverterLiveReading(std::optional<double> sumOfReadings);

}  // namespace sondral
