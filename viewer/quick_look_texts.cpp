/*
 * Formats the Quick Look window's status lines, pointer readouts and progress lines from a sample,
 * a channel, a pointer position or progress counts. Each function builds its text from its
 * arguments alone and keeps no state. Numbers go through snprintf into local buffers, or through
 * to_chars for floating-point sample values.
 */
#include "viewer/quick_look_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "spectrum/peak_readout.h"

namespace sondral {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  // A path that ends in a slash gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string QuickLookCaption(const std::string& path) { return quickLookCaptionStart + FileNameOf(path); }

std::string SampleText(const WavSample& sample, std::size_t channel) {
  const std::size_t frames = sample.Frames();
  // A rate of 0 gives a length of 0 s rather than a division by zero.
  const double seconds = sample.rateHz ? static_cast<double>(frames) / sample.rateHz : 0.0;
  char text[128];
  std::snprintf(text, sizeof text, "Rate %lu Hz   Length %zu (%.3f s)   ", static_cast<unsigned long>(sample.rateHz),
                frames, seconds);
  std::string result = text;
  result += sample.floatingPoint ? "32-bit float" : std::to_string(sample.bitsPerSample) + " bits";
  // The channel part is shown only when there is more than one channel to choose from.
  if (sample.channels.size() > 1) result += "   " + ChannelText(channel, sample.channels.size());
  if (sample.CutShort()) {
    // M is the number of frames actually held and N is the count announced as `announcedFrames`.
    result += "   cut short: " + std::to_string(frames) + " of " + std::to_string(sample.announcedFrames) + " samples";
  }
  return result;
}

std::string SampleNotes(const WavSample& sample, std::size_t channel) {
  std::string notes;
  // Joins the notes with three blanks between them and none before the first.
  const auto add = [&notes](const std::string& note) { notes += (notes.empty() ? "" : "   ") + note; };
  // A channel past the list of counts is treated as having no non-numbers.
  const std::uint64_t nonNumbers = channel < sample.nonNumbers.size() ? sample.nonNumbers[channel] : 0;
  if (nonNumbers == 1) add("1 sample is not a number (shown as 0)");
  if (nonNumbers > 1) add(std::to_string(nonNumbers) + " samples are not numbers (shown as 0)");
  if (sample.damagedTailBytes == 1) add("1 damaged byte after the samples was left out");
  if (sample.damagedTailBytes > 1) {
    add(std::to_string(sample.damagedTailBytes) + " damaged bytes after the samples were left out");
  }
  return notes;
}

std::string ChannelText(std::size_t channel, std::size_t channels) {
  return "Channel " + std::to_string(channel + 1) + " of " + std::to_string(channels);
}

std::string TimeValueText(double seconds, std::int32_t value) {
  char text[96];
  std::snprintf(text, sizeof text, "Time %.6f s   Value %ld", seconds, static_cast<long>(value));
  return text;
}

namespace {

// Six decimals while they keep six significant digits; below 0.1 (and from 1e15 on) the exponent form keeps them.
// Correctly rounded and the same in every build.
std::string FloatValueText(double value) {
  const double magnitude = std::fabs(value);
  // Zero always prints in fixed form. 2.5 gives "2.500000", 0.05 gives "5.000000e-02", and 1e15
  // gives "1.000000e+15". The upper bound keeps the fixed form to at most 15 integer digits.
  const bool fixed = value == 0 || (magnitude >= 0.1 && magnitude < 1e15);
  char text[64];
  const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value,
                                                 fixed ? std::chars_format::fixed : std::chars_format::scientific, 6);
  // to_chars writes no terminating null, so the string is taken from the start of the buffer up to
  // `end.ptr`.
  return std::string(std::begin(text), end.ptr);
}

}  // namespace

std::string SampleValueText(const WaveFormat& format, std::size_t index, double value) {
  const double seconds = format.rateHz ? static_cast<double>(index) / format.rateHz : 0.0;
  // Integer formats reuse TimeValueText, with the value cast to a 32-bit integer.
  if (!format.floatingPoint) return TimeValueText(seconds, static_cast<std::int32_t>(value));
  char text[96];
  std::snprintf(text, sizeof text, "Time %.6f s   Value ", seconds);
  return text + FloatValueText(value);
}

std::string ReadingText(std::uint64_t done, std::uint64_t total) {
  // The integer division truncates: 999 of 1000 shows 99 %. A total of 0 shows 0 %.
  const std::uint64_t percent = total ? done * 100 / total : 0;
  return "Reading the file... " + std::to_string(percent) + " %";
}

std::string FrequencyLevelText(double hz, double levelDb) {
  return "Frequency " + TwoDecimals(hz) + " Hz   Level " + TwoDecimals(levelDb) + " dB";
}

std::string ProgressText(std::size_t done, std::size_t total) {
  // This is the same truncating percent as ReadingText, counted in spectrum blocks: 3 of 8 blocks
  // shows 37 %.
  const std::size_t percent = total ? done * 100 / total : 0;
  return "Computing the spectrum... " + std::to_string(percent) + " %";
}

}  // namespace sondral
