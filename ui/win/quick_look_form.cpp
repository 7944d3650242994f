#include "ui/win/quick_look_form.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "fitting/fit_texts.h"
#include "platform/threads.h"
#include "platform/win/win32_clipboard.h"
#include "ui/win/quick_look_plots.h"
#include "viewer/quick_look_menu.h"
#include "viewer/quick_look_open.h"
#include "viewer/quick_look_texts.h"
#include "wingui/dropped_files.h"
#include "wingui/gdi.h"
#include "wingui/popup_menu.h"

namespace sondral {
namespace {

constexpr UINT loadChanged = WM_APP + 1;  // posted by the worker: the load's status changed
constexpr UINT fitChanged = WM_APP + 2;   // posted by the fit's worker: its progress, or its end
constexpr int margin = 8;
constexpr int axisWidth = 52;  // the amplitude and level labels left of the plots
constexpr int lineHeight = 16;
constexpr double wheelStep = 0.8;      // one notch in shows 80 % as much
constexpr int fitTextHeight = 3 * 13;  // room for a damped sine's read-out in three lines
constexpr char helpText[] = "Wheel or + -: zoom   Drag: pan   Home: all   Esc: close";

}  // namespace

bool QuickLookForm::Open(const std::string& path) {
  path_ = path;
  const std::string caption = QuickLookCaption(path);
  if (!Create({.className = quickLookClassName,
               .caption = caption.c_str(),
               .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
               .exStyle = WS_EX_APPWINDOW,  // a window of its own on the taskbar, also when the bar owns it
               .bounds = win::RectAt(60, 60, 800, 560),
               .background = ::GetSysColor(COLOR_BTNFACE),
               .owner = owner_})) {
    return false;
  }
  ::DragAcceptFiles(Handle(), TRUE);
  ::ShowWindow(Handle(), SW_SHOW);
  ::UpdateWindow(Handle());
  StartLoad();
  return true;
}

void QuickLookForm::StartLoad() {
  const HWND window = Handle();
  load_ = std::make_unique<QuickLookLoad>(files_, memory_, path_, ProcessorCount(),
                                          [window] { ::PostMessageA(window, loadChanged, 0, 0); });
}

bool QuickLookForm::OnCreate() {
  for (win::StaticText* text : {&sampleText_, &pointerText_, &statusText_}) {
    if (!text->Create({.parent = Handle(), .bounds = {0, 0, 1, 1}})) return false;
  }
  for (win::StaticText* text : {&peakText_, &levelText_}) {
    if (!text->Create({.parent = Handle(), .bounds = {0, 0, 1, 1}, .alignRight = true})) return false;
  }
  if (!fitText_.Create({.parent = Handle(), .bounds = {0, 0, 1, 1}})) return false;
  ::ShowWindow(fitText_.Handle(), SW_HIDE);
  sampleText_.SetText("Reading " + path_ + "...");
  statusText_.SetText(helpText);
  RECT client;
  ::GetClientRect(Handle(), &client);
  OnSize(client.right, client.bottom);
  return true;
}

void QuickLookForm::OnDestroy() {
  fit_.reset();   // stops the fit at its next block: it reads the load's sample
  load_.reset();  // stops the spectrum and waits for the worker: nothing posts to a window that is gone
}

bool QuickLookForm::HasSample() const { return load_ && sampleShown_; }

bool QuickLookForm::HasSpectrum() const { return load_ && spectrumShown_; }

void QuickLookForm::OnLoadChanged() {
  if (!load_) return;
  const QuickLookLoad::Status status = load_->Current();
  if (status.stage == QuickLookLoad::Stage::Failed) {
    load_.reset();
    messages_.Show(status.problem);
    Close();
    return;
  }
  if (status.stage == QuickLookLoad::Stage::Reading) return;
  if (!sampleShown_) {
    sampleShown_ = true;
    waveRange_ = ViewRange(load_->Sample().Frames());
    sampleText_.SetText(SampleText(load_->Sample(), load_->Channel()));
  }
  if (status.stage == QuickLookLoad::Stage::Computing) {
    statusText_.SetText(ProgressText(status.blocksDone, status.blocksTotal));
  } else if (!spectrumShown_) {
    spectrumShown_ = true;
    spectrumRange_ = ViewRange(load_->Result().levelDb.size());
    if (const auto& peak = load_->Peak()) {
      peakText_.SetText(peak->text);
      levelText_.SetText(peak->levelText);
    }
    statusText_.SetText(helpText);
  }
  Invalidate();
}

void QuickLookForm::OnSize(int width, int height) {
  const int plotLeft = margin + axisWidth;
  const int plotRight = std::max(plotLeft + 10, width - margin - 16);  // room for the unit after the last mark
  const int top = margin + lineHeight + 22;  // a line of read-outs, then the unit above the first plot
  const int bottom = std::max(top + 40, height - margin - lineHeight - 22);
  const int gap = 40;  // the first plot's marks and the second plot's unit
  const int plotHeight = std::max(10, (bottom - top - gap) / 2);
  layout_.waveform = {plotLeft, top, plotRight, top + plotHeight};
  layout_.spectrum = {plotLeft, top + plotHeight + gap, plotRight, top + 2 * plotHeight + gap};
  const int half = std::max(1, (width - 2 * margin) / 2);
  sampleText_.SetBounds(margin, margin, half, lineHeight);
  peakText_.SetBounds(width - margin - 280, margin, 150, lineHeight);
  levelText_.SetBounds(width - margin - 120, margin, 120, lineHeight);
  pointerText_.SetBounds(margin, height - margin - lineHeight, half, lineHeight);
  statusText_.SetBounds(margin + half, height - margin - lineHeight, half, lineHeight);
  const RECT wave = PlotInterior(layout_.waveform);
  fitText_.SetBounds(wave.left + 4, wave.top + 4, std::max(1L, wave.right - wave.left - 8), fitTextHeight);
  (void)picture_.Resize(std::max(1, width), std::max(1, height));  // a failure paints nothing but the frame
  Invalidate();
}

void QuickLookForm::OnPaint(HDC dc) {
  if (!picture_.Dc()) return;
  const HDC canvas = picture_.Dc();
  win::FillSolid(canvas, {0, 0, picture_.Width(), picture_.Height()}, ::GetSysColor(COLOR_BTNFACE));
  if (HasSample()) {
    PaintWaveform(canvas, layout_.waveform, load_->Sample(), load_->Channel(), waveRange_);
    if (HasFit()) PaintFitCurve(canvas, layout_.waveform, load_->Sample(), waveRange_, fit_->Result());
  }
  const QuickLookLoad::Status status = load_ ? load_->Current() : QuickLookLoad::Status{};
  const std::string note = status.stage == QuickLookLoad::Stage::Computing
                               ? ProgressText(status.blocksDone, status.blocksTotal)
                               : ReadingText(status.bytesRead, status.bytesTotal);
  PaintSpectrum(canvas, layout_.spectrum, HasSpectrum() ? &load_->Result() : nullptr, spectrumRange_, note);
  picture_.CopyTo(dc);
}

QuickLookForm::Plot QuickLookForm::PlotAt(POINT at) const {
  const auto box = [](const RECT& r) { return PlotBox{r.left, r.top, r.right, r.bottom}; };
  return sondral::PlotAt({box(layout_.waveform), box(layout_.spectrum)}, at.x, at.y, HasSample(), HasSpectrum());
}

ViewRange* QuickLookForm::RangeOf(Plot plot) {
  if (plot == Plot::Waveform) return &waveRange_;
  if (plot == Plot::Spectrum) return &spectrumRange_;
  return nullptr;
}

RECT QuickLookForm::InteriorOf(Plot plot) const {
  return PlotInterior(plot == Plot::Waveform ? layout_.waveform : layout_.spectrum);
}

double QuickLookForm::FractionAcross(Plot plot, int x) const {
  const RECT inner = InteriorOf(plot);
  const double width = std::max(1L, inner.right - inner.left);
  return std::clamp((x - inner.left) / width, 0.0, 1.0);
}

void QuickLookForm::OnMouseMove(POINT at) {
  if (dragging_ != Plot::None) {
    const RECT inner = InteriorOf(dragging_);
    RangeOf(dragging_)->PanFrom(dragFirst_, at.x - dragX_, static_cast<std::size_t>(inner.right - inner.left));
    Invalidate();
  }
  const Plot plot = PlotAt(at);
  if (plot == Plot::None) {
    pointerText_.SetText("");
    return;
  }
  const ViewRange& range = *RangeOf(plot);
  const double position = range.PositionAt(FractionAcross(plot, at.x));
  if (plot == Plot::Waveform) {
    const WavSample& sample = load_->Sample();
    const std::size_t index = std::min(static_cast<std::size_t>(position), sample.Frames() - 1);
    pointerText_.SetText(SampleValueText(sample, load_->Channel(), index));
  } else {
    const Spectrum& spectrum = load_->Result();
    const std::size_t bin = std::min(static_cast<std::size_t>(std::lround(position)), spectrum.levelDb.size() - 1);
    pointerText_.SetText(FrequencyLevelText(static_cast<double>(bin) * spectrum.binHz, spectrum.levelDb[bin]));
  }
}

void QuickLookForm::OnWheel(POINT screen, int delta) {
  POINT at = screen;
  ::ScreenToClient(Handle(), &at);
  const Plot plot = PlotAt(at);
  if (plot == Plot::None) return;
  RangeOf(plot)->ZoomAbout(FractionAcross(plot, at.x), std::pow(wheelStep, delta / double{WHEEL_DELTA}));
  Invalidate();
}

void QuickLookForm::OnButtonDown(POINT at) {
  dragging_ = PlotAt(at);
  if (dragging_ == Plot::None) return;
  dragX_ = at.x;
  dragFirst_ = RangeOf(dragging_)->First();
  ::SetCapture(Handle());
}

bool QuickLookForm::OnKeyDown(WPARAM key) {
  if (key == 'O' && ::GetKeyState(VK_CONTROL) < 0) {
    OpenOther();
    return true;
  }
  switch (key) {
    case VK_ESCAPE:
      Close();
      return true;
    case VK_HOME:
      waveRange_.ShowAll();
      spectrumRange_.ShowAll();
      break;
    case VK_ADD:
    case VK_OEM_PLUS:
    case VK_SUBTRACT:
    case VK_OEM_MINUS: {  // for a mouse without a wheel: about the waveform's middle
      const bool in = key == VK_ADD || key == VK_OEM_PLUS;
      waveRange_.ZoomAbout(0.5, in ? wheelStep : 1 / wheelStep);
      break;
    }
    case 'C':
      if (::GetKeyState(VK_CONTROL) >= 0) return false;
      CopyFit();
      return true;
    default:
      return false;
  }
  Invalidate();
  return true;
}

void QuickLookForm::OnRightClick(POINT at) {
  std::vector<MenuEntry> entries;
  if (HasSample()) {
    entries = QuickLookMenuEntries(load_->Sample().channels.size(), load_->Channel(),
                                   [this](std::size_t channel) { ShowChannel(channel); });
    if (PlotAt(at) == Plot::Waveform) {
      entries = WaveformMenuEntries(
          {[this](const FitKind& kind) { StartFit(kind); }, [this] { ClearFit(); }, [this] { CopyFit(); }},
          std::move(entries));
    }
  }
  AppendOpenEntry(entries, [this] { OpenOther(); });
  win::PopupMenu menu(std::move(entries));
  ::ClientToScreen(Handle(), &at);
  menu.Popup(Handle(), at);
}

void QuickLookForm::ShowChannel(std::size_t channel) {
  ClearFit();  // the curve was of the other channel
  load_->ShowChannel(channel);
  spectrumShown_ = false;  // until the chosen channel's spectrum is done
  peakText_.SetText("");
  levelText_.SetText("");
  sampleText_.SetText(SampleText(load_->Sample(), load_->Channel()));
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

bool QuickLookForm::HasFit() const { return fit_ && fit_->Current().done; }

void QuickLookForm::StartFit(const FitKind& kind) {
  if (!HasSample()) return;
  ClearFit();
  statusText_.SetText(FitProgressText(kind, {}));
  const HWND window = Handle();
  fit_ = std::make_unique<QuickLookFit>(load_->Sample(), load_->Channel(), waveRange_.First(), waveRange_.Count(), kind,
                                        ProcessorCount(), [window] { ::PostMessageA(window, fitChanged, 0, 0); });
}

void QuickLookForm::OnFitChanged() {
  if (!fit_) return;  // a note from a fit since cleared
  const QuickLookFit::Status status = fit_->Current();
  if (!status.done) {
    statusText_.SetText(FitProgressText(fit_->Kind(), status));
    return;
  }
  const std::string readout = FitReadout(fit_->Result());
  fitText_.SetText(readout);
  ::ShowWindow(fitText_.Handle(), readout.empty() ? SW_HIDE : SW_SHOWNA);
  statusText_.SetText(helpText);
  Invalidate();
}

void QuickLookForm::ClearFit() {
  const bool fitting = fit_ && !fit_->Current().done;
  fit_.reset();
  fitText_.SetText("");
  ::ShowWindow(fitText_.Handle(), SW_HIDE);
  if (fitting) statusText_.SetText(helpText);
  Invalidate();
}

void QuickLookForm::CopyFit() {
  const std::string text = HasFit() ? FitCopyText(fit_->Result()) : std::string();
  if (text.empty()) {
    ::MessageBeep(MB_OK);  // no fitted curve to copy
    return;
  }
  if (!Win32Clipboard().WriteText(Handle(), text)) messages_.Show("The fit could not be put on the clipboard.");
}

void QuickLookForm::OpenOther() {
  std::string folder;
  const std::optional<std::string> picked = openDialog_.Pick(QuickLookOpenRequest(path_, folder));
  if (picked) ShowFile(*picked);
}

void QuickLookForm::ShowFile(const std::string& path) {
  ClearFit();     // its worker reads the old file's samples
  load_.reset();  // stops the old file's worker before its window state is let go
  path_ = path;
  sampleShown_ = false;
  spectrumShown_ = false;
  dragging_ = Plot::None;
  waveRange_ = ViewRange();
  spectrumRange_ = ViewRange();
  ::SetWindowTextA(Handle(), QuickLookCaption(path).c_str());
  sampleText_.SetText("Reading " + path_ + "...");
  for (win::StaticText* text : {&peakText_, &levelText_, &pointerText_}) text->SetText("");
  statusText_.SetText(helpText);
  StartLoad();
  Invalidate();
}

LRESULT QuickLookForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case loadChanged:
      OnLoadChanged();
      return 0;
    case fitChanged:
      OnFitChanged();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(at, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(at);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragging_ != Plot::None) {
        dragging_ = Plot::None;
        if (message == WM_LBUTTONUP) ::ReleaseCapture();
      }
      return 0;
    case WM_RBUTTONUP:
      OnRightClick(at);
      return 0;
    case WM_DROPFILES:
      if (const std::vector<std::string> files = win::TakeDroppedFiles(reinterpret_cast<HDROP>(wParam));
          !files.empty()) {
        ShowFile(files.front());  // one window shows one file
      }
      return 0;
    default:
      return Form::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral
