#pragma once
// One plot as a child window: the waveform of a sample source with a fitted curve over it, or a spectrum, each with
// its axes. It owns which part of them it shows (the wheel zooms about the pointer, a drag pans, ShowAll shows all),
// reads out what lies under the pointer, and can show a level marker that the user drags (a trigger level). The
// owner hands it the data, which it does not own, and hears of the read-out, the right button and the marker
// through callbacks. Everything it draws goes through Paint, so a bitmap or a metafile gets the screen's picture.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "fitting/fit_curve.h"
#include "spectrum/welch_spectrum.h"
#include "viewer/plot_frame.h"
#include "viewer/view_range.h"
#include "viewer/wave_source.h"
#include "wingui/memory_bitmap.h"
#include "wingui/painted_control.h"

namespace sondral {

inline constexpr char plotViewClassName[] = "SondralPlotView";

class PlotView : public win::PaintedControl {
 public:
  enum class Kind { Waveform, Spectrum };
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area
    Kind kind = Kind::Waveform;
    PlotMargins margins;  // between the window's edges and the plot's frame, for the axes' labels
  };
  // The right button was released over the view.
  struct RightClick {
    POINT screen{};
    bool onPlot = false;  // inside the frame, where something is shown
  };

  [[nodiscard]] bool Create(const CreateArgs& args);

  // The data, none of it owned: each must stay until it is replaced or the view is gone.
  // A waveform view's samples; nullptr shows nothing. Samples of as many frames as the ones before keep the part
  // shown (another channel of the same file); others are shown whole.
  void SetSamples(const WaveSource* source);
  // A fitted curve over the waveform; nullptr for none.
  void SetFit(const FitResult* fit);
  // A spectrum view's spectrum, shown whole unless it has as many bins as the one before; nullptr shows the note
  // in its place.
  void SetSpectrum(const Spectrum* spectrum);
  void SetNote(const std::string& note);

  [[nodiscard]] const ViewRange& Range() const { return range_; }
  void ShowAll();
  // About the middle, as far as one notch of the wheel: for the keys of a mouse without one.
  void ZoomIn();
  void ZoomOut();

  // A line at `level` on the value axis (codes, or dB) that the left button drags; nullopt (the start) hides it.
  // It shows whenever the view shows its axes.
  void SetMarker(std::optional<double> level);
  [[nodiscard]] std::optional<double> Marker() const { return marker_; }

  std::function<void(const std::string&)> onPointerText;  // what lies under the pointer; empty off the plot
  std::function<void(const RightClick&)> onRightClick;
  std::function<void(double)> onMarkerMoved;  // the level the marker was dragged to
  std::function<void()> onRangeChanged;       // the part shown changed: a zoom, a pan, new data of another length

  // The whole view (its background, the frame, the axes, the traces, the marker) into `area` of `dc`, as the
  // window shows it at that size. The DC is left as it was.
  void Paint(HDC dc, const RECT& area) const;
  // Where the plot maps its values, in the window's client area.
  [[nodiscard]] RECT PlotInteriorRect() const;

 protected:
  void OnPaint(HDC dc) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  enum class Drag { None, Pan, Marker };

  PlotBox Frame() const;  // in the client area
  PlotBox Interior() const { return PlotInterior(Frame()); }
  bool ShowsData() const;                 // something under the pointer to read out, zoom and pan
  std::optional<ValueAxis> Axis() const;  // while the axes are shown
  bool OnMarker(POINT at) const;
  void ShowRange(std::size_t total);
  void RangeChanged();  // repaints and tells the owner
  void OnButtonDown(POINT at);
  void OnMouseMove(POINT at);
  void OnWheel(POINT screen, int delta);
  void EndDrag();
  std::string TextAt(POINT at) const;

  Kind kind_ = Kind::Waveform;
  PlotMargins margins_;
  const WaveSource* source_ = nullptr;
  const FitResult* fit_ = nullptr;
  const Spectrum* spectrum_ = nullptr;
  std::string note_;
  ViewRange range_;
  std::optional<double> marker_;
  Drag drag_ = Drag::None;
  int dragX_ = 0;
  std::size_t dragFirst_ = 0;
  win::MemoryBitmap picture_;  // the window's paint goes here first, then to the screen in one copy
};

}  // namespace sondral
