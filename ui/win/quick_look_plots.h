#pragma once
// How Quick Look draws its two plots: the waveform (every sample: a min/max stroke per pixel column, or the points
// themselves when zoomed in) and the spectrum (the strongest level per column), each with its round axis marks.
#include <windows.h>

#include <string>

#include "fitting/fit_curve.h"
#include "samplefiles/wav_reader.h"
#include "spectrum/welch_spectrum.h"
#include "viewer/view_range.h"

namespace sondral {

inline constexpr double spectrumFloorDb = -120.0;  // the spectrum plot's bottom; 0 dB (a full-scale sine) its top

// The inner rectangle a plot maps its values into (inside the sunken frame).
RECT PlotInterior(const RECT& plot);

// `channel`: which of the sample's channels.
void PaintWaveform(HDC dc, const RECT& plot, const WavSample& sample, std::size_t channel, const ViewRange& range);
// A fitted curve over the waveform, on the same axes, in a colour that stands out from the trace: one point per
// pixel column. A fitted curve only: nothing for a failed fit.
void PaintFitCurve(HDC dc, const RECT& plot, const WavSample& sample, const ViewRange& range, const FitResult& fit);
// `note` replaces the trace while there is no spectrum yet (its progress, say).
void PaintSpectrum(HDC dc, const RECT& plot, const Spectrum* spectrum, const ViewRange& range, const std::string& note);

}  // namespace sondral
