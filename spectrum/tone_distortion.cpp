#include "spectrum/tone_distortion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

#include "spectrum/peak_readout.h"

namespace sondral {
namespace {

constexpr std::size_t leakageBins = 4;  // DC and its window's leakage
constexpr std::size_t leastBins = 16;
constexpr double clearanceDb = 20.0;
constexpr std::size_t harmonicBins = 3;  // bins either side of a harmonic's centre that may hold its peak
// A Hann window's leakage of a tone between bins stays above a 16-bit noise floor for some 40 bins.
constexpr std::size_t toneBins = 40;
constexpr int lastHarmonic = 6;

struct BinSpan {
  std::size_t low = 0;
  std::size_t high = 0;  // inclusive
};

// The bins [centre - width, centre + width] within 0..last.
BinSpan AroundBin(std::size_t centre, std::size_t width, std::size_t last) {
  return BinSpan{centre > width ? centre - width : 0, std::min(centre + width, last)};
}

double MedianLevel(std::vector<double> levels) {
  const std::size_t half = levels.size() / 2;
  std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(half), levels.end());
  const double upper = levels[half];
  if (levels.size() % 2 == 1) return upper;
  const double lower = *std::max_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(half));
  return 0.5 * (lower + upper);
}

std::size_t PeakBin(const std::vector<double>& levels) {
  const auto above = levels.begin() + static_cast<std::ptrdiff_t>(leakageBins);
  return static_cast<std::size_t>(std::distance(levels.begin(), std::max_element(above, levels.end())));
}

// The harmonics' centres (c_2, c_3, ...) that lie within the spectrum, for a tone at `toneBin`.
std::vector<std::size_t> HarmonicCentres(double toneBin, std::size_t last) {
  std::vector<std::size_t> centres;
  for (int k = 2; k <= lastHarmonic; ++k) {
    const auto centre = static_cast<std::size_t>(std::llround(k * toneBin));
    if (centre > last + harmonicBins) break;
    centres.push_back(centre);
  }
  return centres;
}

std::vector<double> BinPowers(const std::vector<double>& levelDb) {
  std::vector<double> power(levelDb.size());
  std::transform(levelDb.begin(), levelDb.end(), power.begin(),
                 [](double level) { return std::pow(10.0, level / 10); });
  return power;
}

double LargestOver(const std::vector<double>& power, BinSpan span) {
  return *std::max_element(power.begin() + static_cast<std::ptrdiff_t>(span.low),
                           power.begin() + static_cast<std::ptrdiff_t>(span.high + 1));
}

// The tone's bins less DC's and the harmonics' own: a low tone's leakage span reaches both, and neither is signal.
double SignalPower(const std::vector<double>& power, BinSpan tone, const std::vector<std::size_t>& centres) {
  double sum = 0;
  for (std::size_t k = std::max(tone.low, leakageBins); k <= tone.high; ++k) {
    const bool harmonic = std::any_of(centres.begin(), centres.end(), [k](std::size_t centre) {
      return k + harmonicBins >= centre && k <= centre + harmonicBins;
    });
    if (!harmonic) sum += power[k];
  }
  return sum;
}

// The noise over all bins but DC's, estimated from those outside the given spans: none when no bin is left or
// they hold no power.
std::optional<double> NoisePower(const std::vector<double>& power, const std::vector<BinSpan>& taken) {
  std::vector<bool> noise(power.size(), true);
  std::fill_n(noise.begin(), leakageBins, false);
  for (const BinSpan span : taken) {
    std::fill(noise.begin() + static_cast<std::ptrdiff_t>(span.low),
              noise.begin() + static_cast<std::ptrdiff_t>(span.high + 1), false);
  }
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t k = 0; k < power.size(); ++k) {
    if (!noise[k]) continue;
    sum += power[k];
    ++count;
  }
  if (sum <= 0) return std::nullopt;
  return sum / static_cast<double>(count) * static_cast<double>(power.size() - leakageBins);
}

}  // namespace

std::optional<ToneDistortion> MeasureToneDistortion(const Spectrum& spectrum) {
  const std::vector<double>& levels = spectrum.levelDb;
  if (levels.size() < leastBins) return std::nullopt;
  const std::size_t last = levels.size() - 1;
  const std::size_t peak = PeakBin(levels);
  if (levels[peak] < MedianLevel(levels) + clearanceDb) return std::nullopt;
  const std::vector<std::size_t> centres = HarmonicCentres(RefinePeak(levels, peak).bin, last);
  if (centres.empty()) return std::nullopt;

  const std::vector<double> power = BinPowers(levels);
  std::vector<BinSpan> taken = {AroundBin(peak, toneBins, last)};
  double harmonics = 0;
  for (const std::size_t centre : centres) {
    harmonics += LargestOver(power, AroundBin(centre, harmonicBins, last));
    taken.push_back(AroundBin(centre, toneBins, last));
  }
  const std::optional<double> noise = NoisePower(power, taken);
  ToneDistortion distortion;
  distortion.thdDb = 10.0 * std::log10(harmonics / power[peak]);
  if (noise) distortion.snrDb = 10.0 * std::log10(SignalPower(power, taken.front(), centres) / *noise);
  return distortion;
}

std::string ToneDistortionText(const ToneDistortion& distortion) {
  std::string text = "THD " + TwoDecimals(distortion.thdDb) + " dB";
  if (distortion.snrDb) text += "   SNR " + TwoDecimals(*distortion.snrDb) + " dB";
  return text;
}

}  // namespace sondral
