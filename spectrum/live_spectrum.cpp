/*
 * Each update computes a fresh spectrum of the newest samples. With averaging on, it keeps a
 * running average in linear power and shows that average's level in dB. The average is discarded
 * when averaging is off and restarts when the bin count or the rate changes.
 */
#include "spectrum/live_spectrum.h"

#include <algorithm>
#include <cmath>

namespace sondral {
namespace {

constexpr double fullScale16 = 32767;

double Power(double levelDb) { return std::pow(10.0, levelDb / 10); }

// Zero power, and any level below silenceDb, both show as silenceDb.
double Level(double power) { return power > 0 ? std::max(silenceDb, 10 * std::log10(power)) : silenceDb; }

}  // namespace

const Spectrum& LiveSpectrum::Update(std::span<const std::int16_t> newest, double rateHz, bool average) {
  shown_ = WelchSpectrum(newest, fullScale16, rateHz, 1);
  if (!average) {
    averagePower_.clear();
    return shown_;
  }
  // The first frame after a restart seeds the average and is shown as it is.
  if (averagePower_.size() != shown_.levelDb.size() || averageRateHz_ != rateHz) {
    averagePower_.resize(shown_.levelDb.size());
    std::transform(shown_.levelDb.begin(), shown_.levelDb.end(), averagePower_.begin(), Power);
    averageRateHz_ = rateHz;
    return shown_;
  }
  for (std::size_t k = 0; k < averagePower_.size(); ++k) {
    // The average moves 1/liveAverageFrames of the way toward each new frame, working in power
    // rather than in dB.
    averagePower_[k] += (Power(shown_.levelDb[k]) - averagePower_[k]) / liveAverageFrames;
    shown_.levelDb[k] = Level(averagePower_[k]);
  }
  return shown_;
}

}  // namespace sondral
