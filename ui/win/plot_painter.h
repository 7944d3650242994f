#pragma once
// How a plot is drawn: the waveform of a sample source (a min/max stroke per pixel column, or the points
// themselves when zoomed in) with a fitted curve over it, or the spectrum (the strongest level per column), each
// in its sunken frame with round axis marks; and a level marker across either. Free functions of a DC and plain
// state, so that a window, a bitmap and a metafile get the same picture.
#include <windows.h>

#include <string>

#include "fitting/fit_curve.h"
#include "spectrum/welch_spectrum.h"
#include "viewer/plot_frame.h"
#include "viewer/view_range.h"
#include "viewer/wave_source.h"

namespace sondral {

inline constexpr double spectrumFloorDb = -120.0;  // the spectrum plot's bottom; 0 dB (a full-scale sine) its top
inline constexpr ValueAxis spectrumAxis{spectrumFloorDb, 0.0};

inline constexpr COLORREF plotBackground = RGB(255, 255, 255);
inline constexpr COLORREF waveColor = RGB(0, 0, 128);
inline constexpr COLORREF spectrumColor = RGB(128, 0, 0);
inline constexpr COLORREF fitColor = RGB(255, 128, 0);   // orange over the navy trace and the white ground
inline constexpr COLORREF markerColor = RGB(0, 160, 0);  // green: neither trace's nor the fit's

inline PlotBox BoxOf(const RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}
inline RECT RectOf(const PlotBox& b) { return {b.left, b.top, b.right, b.bottom}; }

// `frame`: the plot's sunken frame; the axes' labels go outside it (plot_frame.h's margins make room for them).
void PaintWaveform(HDC dc, const RECT& frame, const WaveSource& source, const ViewRange& range);
// A fitted curve over the waveform, on the same axes, in a colour that stands out from the trace: one point per
// pixel column. A fitted curve only: nothing for a failed fit.
void PaintFitCurve(HDC dc, const RECT& frame, const WaveFormat& format, const ViewRange& range, const FitResult& fit);
// `note` replaces the trace while there is no spectrum yet (its progress, say).
void PaintSpectrum(HDC dc, const RECT& frame, const Spectrum* spectrum, const ViewRange& range,
                   const std::string& note);
// A line across the plot at `level` on `axis`, one pixel high.
void PaintMarker(HDC dc, const RECT& frame, double level, const ValueAxis& axis);

}  // namespace sondral
