#pragma once
// The live view's spectrum: that of the stream's newest samples, in dB of full scale as Quick Look's (one segment of
// WelchSpectrum: periodic Hann window, the mean removed), optionally averaged over about 8 frames: each frame moves
// the average an eighth of the way to its own power, bin by bin, so noise settles while a change still shows.
#include <cstdint>
#include <span>
#include <vector>

#include "spectrum/welch_spectrum.h"

namespace sondral {

inline constexpr double liveAverageFrames = 8;

class LiveSpectrum {
 public:
  // The spectrum of `newest` (a power of two of samples, the spectrum's size) at `rateHz`; averaged with the frames
  // before when `average` is set. A change of size or rate, or switching the average on, starts the average anew.
  const Spectrum& Update(std::span<const std::int16_t> newest, double rateHz, bool average);
  [[nodiscard]] const Spectrum& Current() const { return shown_; }

 private:
  Spectrum shown_;
  std::vector<double> averagePower_;  // per bin, while averaging; empty otherwise
  double averageRateHz_ = 0;
};

}  // namespace sondral
