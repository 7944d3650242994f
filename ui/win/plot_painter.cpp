/*
 * Draws plots into any DC, with no state of its own. PaintFrame lays down the sunken frame, white
 * interior, grid and labels. ClipTo then confines each trace to the interior. PaintWaveform turns
 * the view range into seconds using the sample rate, then strokes the envelope. PaintFitCurve
 * draws no frame, so it needs PaintWaveform to have painted the same frame first. PaintSpectrum
 * maps bins to hertz and levels onto a fixed −120 to 0 dB axis. PaintMarker draws a one-pixel line
 * across either plot.
 */
#include "ui/win/plot_painter.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "viewer/envelope.h"
#include "viewer/level_columns.h"
#include "viewer/plot_ticks.h"
#include "wingui/gdi.h"

namespace sondral {
namespace {

constexpr COLORREF gridColor = RGB(220, 220, 220);
// The interior width divided by this, but at least 2, is the mark count passed to PlotTicks: a
// 450-pixel interior passes 5.
constexpr int pixelsPerTick = 90;  // along the time and frequency axes

RECT InteriorOf(const RECT& frame) { return RectOf(PlotInterior(BoxOf(frame))); }

void Text(HDC dc, int x, int y, const std::string& text, UINT align) {
  ::SetTextAlign(dc, align);
  ::TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The sunken frame, the white interior, the grid at the marks and their labels outside; `xUnit`, `yUnit` name
// the axes.
void PaintFrame(HDC dc, const RECT& frame, const std::vector<Tick>& xTicks, double xLow, double xHigh,
                const std::vector<Tick>& yTicks, double yLow, double yHigh, const char* xUnit, const char* yUnit) {
  // A copy, as DrawEdge takes a non-const rectangle.
  RECT edge = frame;
  ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  const RECT inner = InteriorOf(frame);
  win::FillSolid(dc, inner, plotBackground);
  const win::GdiObject grid = win::MakePen(1, gridColor);
  const win::SelectionGuard pen(dc, grid.Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  for (const Tick& tick : xTicks) {
    // Marks span inner.left to inner.right − 1, so the highest value still falls on a visible
    // column.
    const int x = PixelOf(tick.value, xLow, xHigh, inner.left, inner.right - 1);
    ::MoveToEx(dc, x, inner.top, nullptr);
    ::LineTo(dc, x, inner.bottom);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, tick.label.c_str(), static_cast<int>(tick.label.size()), &extent);
    // A mark at the very end keeps its line but not a label that would run into the unit.
    if (x + extent.cx / 2 < frame.right) Text(dc, x, frame.bottom + 2, tick.label, TA_CENTER | TA_TOP);
  }
  for (const Tick& tick : yTicks) {
    // Rows run the other way: low maps to the bottom row, high to the top.
    const int y = PixelOf(tick.value, yLow, yHigh, inner.bottom - 1, inner.top);
    ::MoveToEx(dc, inner.left, y, nullptr);
    ::LineTo(dc, inner.right, y);
    // Raised 6 pixels so the label sits across its grid line rather than below it.
    Text(dc, frame.left - 4, y - 6, tick.label, TA_RIGHT | TA_TOP);
  }
  Text(dc, frame.right, frame.bottom + 2, xUnit, TA_LEFT | TA_TOP);
  Text(dc, frame.left - 4, frame.top - 16, yUnit, TA_RIGHT | TA_TOP);
}

// Drawing outside the interior is cut away; undone at the scope's end.
class ClipTo {
 public:
  // Everything selected or clipped after SaveDC is undone together by RestoreDC.
  ClipTo(HDC dc, const RECT& r) : dc_(dc), saved_(::SaveDC(dc)) {
    ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  // Not copyable, so each saved state is restored exactly once.
  ClipTo(const ClipTo&) = delete;
  ClipTo& operator=(const ClipTo&) = delete;
  ~ClipTo() { ::RestoreDC(dc_, saved_); }

 private:
  HDC dc_;
  int saved_;
};

void PaintEnvelope(HDC dc, const RECT& inner, const EnvelopeOf<double>& envelope, double low, double high) {
  const auto y = [&](double value) { return PixelOf(value, low, high, inner.bottom - 1, inner.top); };
  for (std::size_t c = 0; c < envelope.columns.size(); ++c) {
    // Column c of the envelope is drawn at pixel column c of the interior.
    const int x = inner.left + static_cast<int>(c);
    ::MoveToEx(dc, x, y(envelope.columns[c].max), nullptr);
    ::LineTo(dc, x, y(envelope.columns[c].min) + 1);  // LineTo leaves out its last pixel
  }
  if (envelope.points.empty()) return;
  const int width = inner.right - inner.left;
  // Points get 3-by-3 squares only when they are at least 4 pixels apart on average: a 400-pixel
  // interior marks up to 100 points.
  const bool marked = envelope.points.size() * 4 <= static_cast<std::size_t>(width);  // points far apart
  for (std::size_t i = 0; i < envelope.points.size(); ++i) {
    const int x = inner.left + static_cast<int>(envelope.points[i].column);
    const int py = y(envelope.points[i].value);
    if (i == 0) {
      ::MoveToEx(dc, x, py, nullptr);
    } else {
      ::LineTo(dc, x, py);
    }
    if (marked) ::Rectangle(dc, x - 1, py - 1, x + 2, py + 2);
  }
}

}  // namespace

void PaintWaveform(HDC dc, const RECT& frame, const WaveSource& source, const ViewRange& range) {
  const WaveFormat format = source.Format();
  const auto [low, high] = WaveValueAxis(format);
  // A zero rate counts as 1 so the divisions below stay finite. At 48000 Hz, a range from 48000
  // counting 4800 spans 1 to 1.1 s.
  const double rate = format.rateHz ? format.rateHz : 1.0;
  const double start = static_cast<double>(range.First()) / rate;
  const double end = static_cast<double>(range.First() + range.Count()) / rate;
  const RECT inner = InteriorOf(frame);
  // At least 1 so that the tick count, the envelope's column count and any division by the width
  // stay positive.
  const int width = std::max(1L, inner.right - inner.left);
  PaintFrame(dc, frame, PlotTicks(start, end, std::max(2, width / pixelsPerTick)), start, end, PlotTicks(low, high, 5),
             low, high, "s", format.floatingPoint ? "value" : "code");
  // Declared before the pen, so it is destroyed after it: the pen's guard puts the old pen back
  // first, then RestoreDC removes the clip.
  const ClipTo clip(dc, inner);
  const win::GdiObject trace = win::MakePen(1, waveColor);
  const win::SelectionGuard pen(dc, trace.Get());
  PaintEnvelope(dc, inner, SourceEnvelope(source, range.First(), range.Count(), static_cast<std::size_t>(width)), low,
                high);
}

void PaintFitCurve(HDC dc, const RECT& frame, const WaveFormat& format, const ViewRange& range, const FitResult& fit) {
  // Nothing is drawn for an unfitted result or an empty range, not even the frame.
  if (fit.status != FitStatus::Fitted || range.Count() == 0) return;
  const auto [low, high] = WaveValueAxis(format);
  const double rate = format.rateHz ? format.rateHz : 1.0;
  const RECT inner = InteriorOf(frame);
  const int width = std::max(1L, inner.right - inner.left);
  const ClipTo clip(dc, inner);
  const win::GdiObject curve = win::MakePen(2, fitColor);
  const win::SelectionGuard pen(dc, curve.Get());
  // The same time axis as the trace's: column c shows positions [c, c + 1) × count / width from the first.
  const double perColumn = static_cast<double>(range.Count()) / width;
  bool drawing = false;
  for (int c = 0; c < width; ++c) {
    // Each column is sampled at its centre. With a count of 1000 over 500 columns, perColumn is 2
    // and column 10 reads position First + 21.
    const double seconds = (static_cast<double>(range.First()) + (c + 0.5) * perColumn) / rate;
    const double value = FittedValueAt(fit, seconds);
    if (!std::isfinite(value)) {  // a decay far outside its range: nothing to draw there
      // A gap breaks the line: the next finite value starts a new stroke with MoveToEx.
      drawing = false;
      continue;
    }
    // Far off the plot a value is kept within a plot's height of it, so the pixel stays within int.
    const int y =
        PixelOf(std::clamp(value, low - (high - low), high + (high - low)), low, high, inner.bottom - 1, inner.top);
    if (drawing) {
      ::LineTo(dc, inner.left + c, y);
    } else {
      ::MoveToEx(dc, inner.left + c, y, nullptr);
      drawing = true;
    }
  }
}

void PaintSpectrum(HDC dc, const RECT& frame, const Spectrum* spectrum, const ViewRange& range,
                   const std::string& note) {
  const RECT inner = InteriorOf(frame);
  const int width = std::max(1L, inner.right - inner.left);
  // Without a spectrum the bin width is 0, so both ends are 0 and no x marks are made.
  const double binHz = spectrum ? spectrum->binHz : 0.0;
  const double low = static_cast<double>(range.First()) * binHz;
  // The high end is the frequency of the last shown bin. With First 0, Count 1024 and bins of 10
  // Hz, it is 10230 Hz. A count of 0 is treated as 1, so high equals low.
  const double high = static_cast<double>(range.First() + std::max<std::size_t>(range.Count(), 1) - 1) * binHz;
  PaintFrame(dc, frame, spectrum ? PlotTicks(low, high, std::max(2, width / pixelsPerTick)) : std::vector<Tick>{}, low,
             high, PlotTicks(spectrumFloorDb, 0, 7), spectrumFloorDb, 0, "Hz", "dB");
  const ClipTo clip(dc, inner);
  if (!spectrum || spectrum->levelDb.empty()) {
    RECT box = inner;
    ::SetTextAlign(dc, TA_LEFT | TA_TOP);
    ::DrawTextA(dc, note.c_str(), static_cast<int>(note.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const win::GdiObject trace = win::MakePen(1, spectrumColor);
  const win::SelectionGuard pen(dc, trace.Get());
  // The range must lie within levelDb, as subspan requires.
  const std::span<const double> shown =
      std::span<const double>(spectrum->levelDb).subspan(range.First(), range.Count());
  const std::vector<LevelPoint> points = LevelColumns(shown, static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int x = inner.left + static_cast<int>(points[i].column);
    // Levels below the floor, minus infinity included, become floor − 1: below the bottom row,
    // clipped, and with a finite pixel.
    const int y =
        PixelOf(std::max(points[i].level, spectrumFloorDb - 1), spectrumFloorDb, 0, inner.bottom - 1, inner.top);
    if (i == 0) {
      ::MoveToEx(dc, x, y, nullptr);
    } else {
      ::LineTo(dc, x, y);
    }
  }
}

void PaintMarker(HDC dc, const RECT& frame, double level, const ValueAxis& axis) {
  const RECT inner = InteriorOf(frame);
  const ClipTo clip(dc, inner);
  // RowOf with the caller's axis places the line. A level off the axis falls outside the interior
  // and is clipped away.
  const int y = RowOf(BoxOf(inner), level, axis.low, axis.high);
  win::FillSolid(dc, {inner.left, y, inner.right, y + 1}, markerColor);
}

}  // namespace sondral
