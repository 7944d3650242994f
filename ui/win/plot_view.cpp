/*
 * Implements the plot child window. Each setter stores a pointer it does not own and repaints; it
 * resets the shown range only when the number of frames or bins changes. Mouse messages drive a
 * three-state drag. A button press either grabs the marker or starts a pan, with the mouse
 * captured. Each move then pans from where the drag began or sets a new marker level. Releasing
 * the button or losing capture ends the drag. The wheel zooms about the pointer's fraction across
 * the plot. Drawing goes through Paint, which OnPaint runs into an off-screen bitmap before one
 * copy to the screen.
 */
#include "ui/win/plot_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "ui/win/plot_painter.h"
#include "viewer/quick_look_texts.h"
#include "wingui/gdi.h"

namespace sondral {
namespace {

constexpr double wheelStep = 0.8;  // one notch in shows 80 % as much
constexpr int markerGrip = 3;      // pixels above and below the marker's line that take hold of it

}  // namespace

bool PlotView::Create(const CreateArgs& args) {
  kind_ = args.kind;
  margins_ = args.margins;
  // Clipped by its siblings: a read-out may lie over the plot.
  return CreateControl(plotViewClassName, args.parent, args.bounds, WS_CLIPSIBLINGS);
}

void PlotView::ShowRange(std::size_t total) {
  // The same total keeps the current zoom and pan, so another channel of the same length stays
  // where it was. ShowRange does not repaint: each caller invalidates.
  if (range_.Total() == total) return;
  range_ = ViewRange(total);
  if (onRangeChanged) onRangeChanged();
}

void PlotView::RangeChanged() {
  Invalidate();
  if (onRangeChanged) onRangeChanged();
}

void PlotView::SetSamples(const WaveSource* source) {
  // With the samples gone there is nothing to pan over, so a drag in progress ends and gives up
  // the mouse capture first.
  if (!source) EndDrag();
  source_ = source;
  ShowRange(source ? source->Frames() : 0);
  Invalidate();
}

void PlotView::SetFit(const FitResult* fit) {
  fit_ = fit;
  Invalidate();
}

void PlotView::SetSpectrum(const Spectrum* spectrum) {
  if (!spectrum) EndDrag();
  spectrum_ = spectrum;
  ShowRange(spectrum ? spectrum->levelDb.size() : 0);
  Invalidate();
}

void PlotView::SetNote(const std::string& note) {
  if (note == note_) return;
  note_ = note;
  // The note is drawn only in a spectrum view that has no spectrum, so a repaint is needed only
  // then.
  if (kind_ == Kind::Spectrum && !spectrum_) Invalidate();
}

void PlotView::ShowAll() {
  range_.ShowAll();
  RangeChanged();
}

void PlotView::ZoomIn() {
  range_.ZoomAbout(0.5, wheelStep);
  RangeChanged();
}

void PlotView::ZoomOut() {
  range_.ZoomAbout(0.5, 1 / wheelStep);
  RangeChanged();
}

void PlotView::SetMarker(std::optional<double> level) {
  // Hiding the marker while it is held ends the drag, so later moves do not bring it back.
  if (!level && drag_ == Drag::Marker) EndDrag();
  marker_ = level;
  Invalidate();
}

PlotBox PlotView::Frame() const { return PlotFrameIn(BoxOf(ClientRect()), margins_); }

RECT PlotView::PlotInteriorRect() const { return RectOf(Interior()); }

bool PlotView::ShowsData() const {
  if (kind_ == Kind::Waveform) return source_ && source_->Frames() > 0;
  return spectrum_ && !spectrum_->levelDb.empty();
}

std::optional<ValueAxis> PlotView::Axis() const {
  if (kind_ == Kind::Spectrum) return spectrumAxis;
  if (source_) return WaveValueAxis(source_->Format());
  return std::nullopt;  // a waveform view shows nothing before it has samples
}

void PlotView::Paint(HDC dc, const RECT& area) const {
  const int saved = ::SaveDC(dc);
  win::FillSolid(dc, area, Background());
  // The frame is laid out from `area`, not from the window, so a bitmap or metafile of another
  // size gets a layout for that size.
  const RECT frame = RectOf(PlotFrameIn(BoxOf(area), margins_));
  if (kind_ == Kind::Waveform && source_) {
    PaintWaveform(dc, frame, *source_, range_);
    if (fit_) PaintFitCurve(dc, frame, source_->Format(), range_, *fit_);
  } else if (kind_ == Kind::Spectrum) {
    PaintSpectrum(dc, frame, spectrum_, range_, note_);
  }
  // The marker is drawn last, over the traces, and only while there are axes: a waveform view
  // without samples has none.
  if (const std::optional<ValueAxis> axis = Axis(); axis && marker_) PaintMarker(dc, frame, *marker_, *axis);
  ::RestoreDC(dc, saved);
}

void PlotView::OnPaint(HDC dc) {
  const RECT client = ClientRect();
  // Clamped to at least 1 so a client area of zero size still asks for a valid bitmap.
  const int width = std::max(1, static_cast<int>(client.right));
  const int height = std::max(1, static_cast<int>(client.bottom));
  // The bitmap is resized only when the client size changed. Resize is called only on that path,
  // thanks to the short-circuit.
  if ((picture_.Width() != width || picture_.Height() != height) && !picture_.Resize(width, height)) {
    Paint(dc, client);  // no memory for the picture: straight to the screen, which may flicker
    return;
  }
  Paint(picture_.Dc(), client);
  picture_.CopyTo(dc);
}

bool PlotView::OnMarker(POINT at) const {
  const std::optional<ValueAxis> axis = Axis();
  if (!marker_ || !axis) return false;
  const PlotBox inner = Interior();
  // The grip is a band of 7 rows, from y - 3 to y + 3, across the interior's width.
  const int y = RowOf(inner, *marker_, axis->low, axis->high);
  return at.x >= inner.left && at.x < inner.right && std::abs(at.y - y) <= markerGrip;
}

std::string PlotView::TextAt(POINT at) const {
  if (!ShowsData() || !Contains(Frame(), at.x, at.y)) return {};
  // The position counts the range's elements. A waveform truncates it to a frame, and a spectrum
  // rounds it to the nearest bin: 2.6 gives frame 2 but bin 3.
  const double position = range_.PositionAt(FractionAcross(Interior(), at.x));
  if (kind_ == Kind::Waveform) {
    // Frames() - 1 cannot wrap, because ShowsData has already required at least one frame.
    const std::size_t index = std::min(static_cast<std::size_t>(position), source_->Frames() - 1);
    const std::vector<double> value = source_->Values(index, 1);
    return value.empty() ? std::string() : SampleValueText(source_->Format(), index, value.front());
  }
  const std::size_t bin = std::min(static_cast<std::size_t>(std::lround(position)), spectrum_->levelDb.size() - 1);
  // The frequency is the bin times the bin width: bin 3 at 10 Hz per bin reads 30 Hz.
  return FrequencyLevelText(static_cast<double>(bin) * spectrum_->binHz, spectrum_->levelDb[bin]);
}

void PlotView::OnButtonDown(POINT at) {
  // Grabbing the marker comes before panning when the pointer is on both.
  if (OnMarker(at)) {
    drag_ = Drag::Marker;
  } else if (ShowsData() && Contains(Frame(), at.x, at.y)) {
    drag_ = Drag::Pan;
    // The start x and first element are kept so each move pans by its whole offset from the press,
    // not by piling up small steps.
    dragX_ = at.x;
    dragFirst_ = range_.First();
  } else {
    return;
  }
  ::SetCapture(Handle());
}

void PlotView::OnMouseMove(POINT at) {
  const PlotBox inner = Interior();
  if (drag_ == Drag::Pan) {
    // A negative interior width counts as 0.
    range_.PanFrom(dragFirst_, at.x - dragX_, static_cast<std::size_t>(std::max(0, inner.right - inner.left)));
    RangeChanged();
  } else if (drag_ == Drag::Marker) {
    const std::optional<ValueAxis> axis = Axis();
    // Comparing with an empty marker_ counts as a change. The owner hears only of levels that
    // differ from the current one.
    const double level = axis ? LevelAtRow(inner, at.y, axis->low, axis->high) : 0.0;
    if (axis && level != marker_) {
      marker_ = level;
      Invalidate();
      if (onMarkerMoved) onMarkerMoved(level);
    }
  }
  // The up-down cursor shows while the marker is held, or while hovering over it with no drag. A
  // pan keeps the default cursor.
  cursor = drag_ == Drag::Marker || (drag_ == Drag::None && OnMarker(at)) ? win::CursorShape::UpDown
                                                                          : win::CursorShape::Default;
  if (onPointerText) onPointerText(TextAt(at));
}

void PlotView::OnWheel(POINT screen, int delta) {
  POINT at = screen;
  ::ScreenToClient(Handle(), &at);
  if (!ShowsData() || !Contains(Frame(), at.x, at.y)) return;
  // One notch in (delta 120) scales by 0.8 and one notch out by 1.25. Two notches in (240) scale
  // by 0.64, about the point under the pointer.
  range_.ZoomAbout(FractionAcross(Interior(), at.x), std::pow(wheelStep, delta / double{WHEEL_DELTA}));
  RangeChanged();
}

void PlotView::EndDrag() {
  if (drag_ == Drag::None) return;
  drag_ = Drag::None;
  // Capture is released only if this window holds it.
  if (::GetCapture() == Handle()) ::ReleaseCapture();
}

LRESULT PlotView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The signed macros keep positions left of or above the window negative while the mouse is
  // captured.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(at);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      break;
    case WM_LBUTTONUP:
      EndDrag();
      break;
    case WM_CAPTURECHANGED:
      // Capture was taken by another window: the drag just stops, since there is no capture left
      // to release.
      drag_ = Drag::None;
      return 0;
    case WM_RBUTTONUP:
      if (onRightClick) {
        POINT screen = at;
        ::ClientToScreen(Handle(), &screen);
        // onPlot says the release was inside the frame while data is shown.
        onRightClick({screen, ShowsData() && Contains(Frame(), at.x, at.y)});
      }
      return 0;
    case WM_MOUSEWHEEL:
      // Never passed on: the parent hands the wheel to the plot under the pointer, which would be this one again.
      OnWheel(at, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    default:
      break;
  }
  return PaintedControl::HandleMessage(message, wParam, lParam);
}

}  // namespace sondral
