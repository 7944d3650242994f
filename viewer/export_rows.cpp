/*
 * Builds the clipboard's two-column text for samples and spectrum bins. SampleRowsText clamps the
 * count to the source and picks the digits its times need through TimeDigits. It then reads the
 * samples block by block, turning each into a row of time and percent of full scale.
 * SpectrumRowsText writes one row per bin straight from the spectrum's levels. Both give nothing
 * for more than maxCopiedRows rows rather than build the text.
 */
#include "viewer/export_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <span>

#include "viewer/full_scale_percent.h"
#include "viewer/value_blocks.h"

namespace sondral {
namespace {

constexpr int plainDigits = 9;
constexpr int int32Digits = 11;
constexpr std::size_t rowBytesGuess = 32;  // two numbers, a tab and "\r\n"

void AppendNumber(std::string& text, double value, int digits) {
  char number[64];
  const std::to_chars_result end =
      std::to_chars(std::begin(number), std::end(number), value, std::chars_format::general, digits);
  text.append(std::begin(number), end.ptr);
}

void AppendRow(std::string& text, double x, int xDigits, double y, int yDigits) {
  AppendNumber(text, x, xDigits);
  text += '\t';
  AppendNumber(text, y, yDigits);
  text += "\r\n";
}

// Digits that put the last one at no more than the step between samples at the range's latest time: neighbouring
// times then round apart, and a time pasted back rounds to its sample. Never fewer than nine.
int TimeDigits(double latestMs, double stepMs) {
  // A range whose latest sample is at time 0 has no logarithm to take, so it keeps the plain nine
  // digits.
  if (latestMs <= 0) return plainDigits;
  const int latestExponent = static_cast<int>(std::floor(std::log10(latestMs)));
  const int stepExponent = static_cast<int>(std::floor(std::log10(stepMs)));
  // At 8000 Hz the step is 0.125 ms (exponent −1), and sample 10^9 is at 125000000.125 ms
  // (exponent 8), so this gives 8 − (−1) + 1 = 10 digits.
  return std::max(plainDigits, latestExponent - stepExponent + 1);
}

}  // namespace

std::optional<std::string> SampleRowsText(const WaveSource& source, std::size_t first, std::size_t count) {
  count = ClampedCount(source, first, count);
  const WaveFormat format = source.Format();
  if (count > maxCopiedRows || format.rateHz == 0) return std::nullopt;
  const double rateHz = format.rateHz;
  const auto timeMs = [&](std::size_t sample) { return static_cast<double>(sample) * 1000.0 / rateHz; };
  // With no rows, first + count − 1 would name a sample before the range, so the plain digits
  // stand.
  const int timeDigits = count == 0 ? plainDigits : TimeDigits(timeMs(first + count - 1), 1000.0 / rateHz);
  const int percentDigits = !format.floatingPoint && format.bitsPerSample == 32 ? int32Digits : plainDigits;

  std::string text = "Time (ms)\tPercent Full Scale (%)\r\n";
  text.reserve(text.size() + count * rowBytesGuess);
  std::size_t sample = first;
  // sample counts on across blocks, so each row's time follows from its place in the whole range
  // rather than in its block.
  const bool read = ReadValueBlocks(source, first, count, [&](std::span<const double> block) {
    for (const double value : block) {
      AppendRow(text, timeMs(sample++), timeDigits, PercentOfFullScale(format, value), percentDigits);
    }
  });
  if (!read) return std::nullopt;
  return text;
}

std::optional<std::string> SpectrumRowsText(const Spectrum& spectrum, std::size_t firstBin, std::size_t count) {
  const std::size_t bins = spectrum.levelDb.size();
  count = firstBin >= bins ? 0 : std::min(count, bins - firstBin);
  if (count > maxCopiedRows) return std::nullopt;
  std::string text = "Frequency (Hz)\tLevel (dB)\r\n";
  text.reserve(text.size() + count * rowBytesGuess);
  for (std::size_t k = firstBin; k < firstBin + count; ++k) {
    AppendRow(text, static_cast<double>(k) * spectrum.binHz, plainDigits, spectrum.levelDb[k], plainDigits);
  }
  return text;
}

}  // namespace sondral
