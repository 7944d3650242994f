#include "viewer/quick_look_texts.h"

#include <cstdio>

#include "viewer/peak_readout.h"

namespace sondral {

std::string QuickLookCaption(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return quickLookCaptionStart + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string SampleText(const WavSample& sample) {
  const double seconds = sample.rateHz ? static_cast<double>(sample.values.size()) / sample.rateHz : 0.0;
  char text[128];
  std::snprintf(text, sizeof text, "Rate %lu Hz   Length %zu (%.3f s)   %u bits",
                static_cast<unsigned long>(sample.rateHz), sample.values.size(), seconds,
                static_cast<unsigned>(sample.bitsPerSample));
  return text;
}

std::string TimeValueText(double seconds, std::int32_t value) {
  char text[96];
  std::snprintf(text, sizeof text, "Time %.6f s   Value %ld", seconds, static_cast<long>(value));
  return text;
}

std::string FrequencyLevelText(double hz, double levelDb) {
  return "Frequency " + TwoDecimals(hz) + " Hz   Level " + TwoDecimals(levelDb) + " dB";
}

std::string ProgressText(std::size_t done, std::size_t total) {
  const std::size_t percent = total ? done * 100 / total : 0;
  return "Computing the spectrum... " + std::to_string(percent) + " %";
}

}  // namespace sondral
