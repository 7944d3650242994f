/*
 * Turns the sum of the converter's readings into the live-value text: the mean rounded to tenths,
 * then a sign, at least three integer digits and one decimal. With no sum, it gives "No ADC"
 * flagged as an alarm.
 */
#include "acquisition/live_input.h"

#include <cmath>
#include <cstdio>

namespace sondral {

// For example, a sum of 1234 gives 123.4 + 0.5 = 123.9, floored to 123, times 0.1 = 12.3.
double LiveInputMean(double sumOfReadings) { return std::floor(sumOfReadings * 10 / liveReadingCount + 0.5) * 0.1; }

std::string FormatLiveValue(double value) {
  // For example, -3.25 gives tenths of -33, a magnitude of 33, and the text "-003.3".
  const long long tenths = std::llround(value * 10);  // halves away from zero
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  char text[32];
  std::snprintf(text, sizeof text, "%c%03lld.%lld", tenths < 0 ? '-' : '+', magnitude / 10, magnitude % 10);
  return text;
}

LiveReading ConverterLiveReading(std::optional<double> sumOfReadings) {
  if (!sumOfReadings) return {noAdcText, true};
  return {FormatLiveValue(LiveInputMean(*sumOfReadings)), false};
}

}  // namespace sondral
