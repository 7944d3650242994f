#pragma once
// The distortion and the noise of the tone a spectrum shows, read from the spectrum's levels alone:
//
// - p_k = 10^(L_k/10), the power of bin k from its level in dB. Bins 0..last (last = levelDb.size()-1).
// - The peak bin m: the strongest bin, lowest index among equals, among bins 4..last (bins 0..3 are DC and its
//   window leakage). Its frequency f = m × binHz refined as ReadPeak refines it (RefinePeak, peak_readout.h).
// - The tone stands clear when L_m >= the median of all bins' levels + 20 dB (the median of an even count is the
//   mean of the two middle ones). Otherwise, or with fewer than 16 bins, there is nothing to measure.
// - Harmonic k = 2..6: centre c_k = round(k × f / binHz); if c_k - 3 > last, it and all higher harmonics are left
//   out; P_k = the largest p over bins [c_k-3, c_k+3] clipped to 0..last. THD dB = 10 log10(sum P_k / p_m). With
//   no harmonic inside the spectrum there is nothing to measure.
// - SNR: the tone's bins are those within ±40 of m, each included harmonic's those within ±40 of c_k, clipped to
//   0..last (a Hann window's leakage of a tone between bins stays above a 16-bit noise floor for some 40 bins).
//   Signal = sum of p over the tone's bins but 0..3 and those within ±3 of an included c_k. The noise bins are the rest
//   but 0..3; noise = their mean p × (last - 3), the count of all bins but 0..3, so that setting bins aside does not
//   make the noise look smaller. SNR dB = 10 log10(signal / noise); no SNR when no noise bin is left or their power is
//   0.
#include <optional>
#include <string>

#include "spectrum/welch_spectrum.h"

namespace sondral {

struct ToneDistortion {
  double thdDb = 0;
  std::optional<double> snrDb;  // none when no noise bin is left or they hold no power
};

// Nothing unless the tone stands clear of the noise and has a harmonic within the spectrum.
[[nodiscard]] std::optional<ToneDistortion> MeasureToneDistortion(const Spectrum& spectrum);

// "THD -40.12 dB   SNR 60.34 dB" (TwoDecimals, peak_readout.h); "THD -40.12 dB" without an SNR.
[[nodiscard]] std::string ToneDistortionText(const ToneDistortion& distortion);

}  // namespace sondral
