/*
 * Builds the live view's read-out line from parts. The trigger, frequency and range figures appear
 * only when present, while frames per second and lost samples always close the line, all joined by
 * three spaces with no gap for an absent part.
 */
#include "viewer/live_readout.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

namespace sondral {
namespace {

const char* ModeName(TriggerMode mode) {
  switch (mode) {
    case TriggerMode::Auto:
      return "Auto";
    case TriggerMode::Normal:
      return "Normal";
    case TriggerMode::Single:
      return "Single";
  }
  // Reached only for a value outside the three modes; the trigger part then starts with the
  // slope's leading space.
  return "";
}

// One decimal, from tenths: exact, and "-0.5" keeps its sign.
std::string TenthsPercent(int tenths) {
  // Sign and magnitude are split so that -5 tenths reads "-0.5 %", where -5 / 10 alone would give
  // a whole part of 0 and lose the sign.
  const int magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += static_cast<char>('0' + magnitude % 10);
  text += " %";
  return text;
}

// One decimal, correctly rounded and with '.' whatever the locale, the same in every build.
std::string FrequencyText(double hz) {
  char digits[48];
  const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), hz, std::chars_format::fixed, 1);
  return "f = " + std::string(std::begin(digits), end.ptr) + " Hz";
}

}  // namespace

std::string LiveReadoutText(const LiveReadout& readout) {
  std::vector<std::string> parts;
  if (const auto& trigger = readout.trigger) {
    parts.push_back(std::string(ModeName(trigger->mode)) +
                    (trigger->slope == TriggerSlope::Rising ? " Rising " : " Falling ") +
                    TenthsPercent(trigger->levelTenths));
  }
  if (readout.frequencyHz) parts.push_back(FrequencyText(*readout.frequencyHz));
  if (readout.figures) parts.push_back(RangeFiguresText(*readout.figures));
  // Rounded to whole frames, e.g. 29.6 shows as "30 frames/s".
  parts.push_back(std::to_string(std::lround(readout.framesPerSecond)) + " frames/s");
  parts.push_back("lost " + std::to_string(readout.lostSamples));
  std::string text;
  // The three-space separator goes before every part but the first.
  for (const std::string& part : parts) text += (text.empty() ? "" : "   ") + part;
  return text;
}

}  // namespace sondral
