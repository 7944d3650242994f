/*
 * Shows one sample file in a top-level window: a waveform plot over a spectrum plot, with read-out
 * lines above and a pointer and status line below. A QuickLookLoad worker reads the file and
 * computes the spectrum, posting loadChanged to the window. OnLoadChanged moves the display from
 * reading to computing to done. It shows the waveform as soon as the sample exists and the
 * spectrum once it is finished. Fits run the same way through QuickLookFit and fitChanged. Keys
 * and the context menu lead to channel switching, copying, saving and opening another file, which
 * drops the fit and load in order and starts a new load.
 */
#include "ui/win/quick_look_form.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "fitting/fit_texts.h"
#include "platform/threads.h"
#include "platform/win/win32_clipboard.h"
#include "samplefiles/mono_wav.h"
#include "samplefiles/saved_file.h"
#include "spectrum/tone_distortion.h"
#include "ui/win/window_picture.h"
#include "viewer/export_rows.h"
#include "viewer/picture_bytes.h"
#include "viewer/quick_look_export.h"
#include "viewer/quick_look_keys.h"
#include "viewer/quick_look_menu.h"
#include "viewer/quick_look_open.h"
#include "viewer/quick_look_texts.h"
#include "viewer/range_figures.h"
#include "wingui/dropped_files.h"
#include "wingui/gdi.h"
#include "wingui/popup_menu.h"

namespace sondral {
namespace {

// These checks make the key codes that QuickLookKeyCommand compares equal to the Win32 virtual
// keys, so wParam is passed on unconverted.
static_assert(quick_look_keys::escape == VK_ESCAPE && quick_look_keys::home == VK_HOME &&
              quick_look_keys::add == VK_ADD && quick_look_keys::subtract == VK_SUBTRACT &&
              quick_look_keys::oemPlus == VK_OEM_PLUS && quick_look_keys::oemMinus == VK_OEM_MINUS &&
              quick_look_keys::backspace == VK_BACK && quick_look_keys::enter == VK_RETURN &&
              quick_look_keys::numpad0 == VK_NUMPAD0);

// The workers post and never send, so they never wait on the window thread. Each message is
// handled there, in HandleMessage.
constexpr UINT loadChanged = WM_APP + 1;  // posted by the worker: the load's status changed
constexpr UINT fitChanged = WM_APP + 2;   // posted by the fit's worker: its progress, or its end
constexpr int margin = 8;
constexpr int axisWidth = 52;  // the amplitude and level labels left of the plots
constexpr int lineHeight = 16;
// The status line falls back to this text whenever no progress or channel prompt holds it.
constexpr char helpText[] = "Wheel or + -: zoom   Drag: pan   Home: all   Esc: close";
// Each plot's room for its labels, with the window's own margin left and right.
constexpr PlotMargins plotMargins{margin + axisWidth, 22, margin + 16, 18};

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
    // If creation fails, no load is started.
    return false;
  }
  ::DragAcceptFiles(Handle(), TRUE);
  ::ShowWindow(Handle(), SW_SHOW);
  ::UpdateWindow(Handle());
  // The load starts last, once the window handle exists, because its callback posts to that
  // handle.
  StartLoad();
  return true;
}

void QuickLookForm::StartLoad() {
  // Only the handle is captured: the callback runs on the worker's thread and does nothing but
  // post.
  const HWND window = Handle();
  load_ = std::make_unique<QuickLookLoad>(files_, memory_, path_, ProcessorCount(),
                                          [window] { ::PostMessageA(window, loadChanged, 0, 0); });
}

bool QuickLookForm::OnCreate() {
  // Every child starts at a placeholder 1 x 1 size. Relayout at the end gives each its real place.
  for (win::StaticText* text : {&sampleText_, &pointerText_, &statusText_, &figuresText_}) {
    if (!text->Create({.parent = Handle(), .bounds = {0, 0, 1, 1}})) return false;
  }
  for (win::StaticText* text : {&peakText_, &levelText_}) {
    if (!text->Create({.parent = Handle(), .bounds = {0, 0, 1, 1}, .alignRight = true})) return false;
  }
  for (auto [view, kind] :
       {std::pair{&waveformView_, PlotView::Kind::Waveform}, std::pair{&spectrumView_, PlotView::Kind::Spectrum}}) {
    if (!view->Create({.parent = Handle(), .bounds = {0, 0, 1, 1}, .kind = kind, .margins = plotMargins})) return false;
    // Both plots write their read-outs to the one pointer line.
    view->onPointerText = [this](const std::string& text) { pointerText_.SetText(text); };
  }
  waveformView_.onRightClick = [this](const PlotView::RightClick& click) { ShowMenu(click.screen, click.onPlot); };
  // A pan or zoom only enables figuresTimer_; the range's figures are not measured on each step.
  waveformView_.onRangeChanged = [this] { figuresTimer_.SetEnabled(true); };
  // The spectrum's menu always passes false, so the fit entries appear only for the waveform.
  spectrumView_.onRightClick = [this](const PlotView::RightClick& click) { ShowMenu(click.screen, false); };
  spectrumView_.SetNote(ReadingText(0, 0));
  if (!fitText_.Create({.parent = Handle(), .bounds = {0, 0, 1, 1}})) return false;
  if (!noteText_.Create({.parent = Handle(), .bounds = {0, 0, 1, 1}})) return false;
  ::ShowWindow(noteText_.Handle(), SW_HIDE);
  ::ShowWindow(fitText_.Handle(), SW_HIDE);
  sampleText_.SetText("Reading " + path_ + "...");
  statusText_.SetText(helpText);
  Relayout();
  return true;
}

void QuickLookForm::Relayout() {
  RECT client;
  ::GetClientRect(Handle(), &client);
  // OnSize lays out everything from the client size alone, so Relayout can run it again whenever a
  // line appears or goes.
  OnSize(client.right, client.bottom);
}

void QuickLookForm::ForgetShown() {
  waveformView_.SetFit(nullptr);
  // The plots drop their pointers before waveSource_, which the waveform view points into, is
  // destroyed.
  waveformView_.SetSamples(nullptr);
  spectrumView_.SetSpectrum(nullptr);
  waveSource_.reset();
}

void QuickLookForm::OnDestroy() {
  figuresTimer_.SetEnabled(false);  // a zoom's figures still to come have no line left to go to
  ForgetShown();
  fit_.reset();   // stops the fit at its next block: it reads the load's sample
  load_.reset();  // stops the spectrum and waits for the worker: nothing posts to a window that is gone
}

// sampleShown_ becomes true with the first status past Reading, and ShowFile clears it again.
bool QuickLookForm::HasSample() const { return load_ && sampleShown_; }

void QuickLookForm::OnLoadChanged() {
  // A post queued before load_ was reset finds no load and is ignored.
  if (!load_) return;
  const QuickLookLoad::Status status = load_->Current();
  // On failure, the plots drop their pointers before the load that owns the data goes. Then the
  // problem is shown and the window closes.
  if (status.stage == QuickLookLoad::Stage::Failed) {
    ForgetShown();
    load_.reset();
    messages_.Show(status.problem);
    Close();
    return;
  }
  if (status.stage == QuickLookLoad::Stage::Reading) {
    spectrumView_.SetNote(ReadingText(status.bytesRead, status.bytesTotal));
    return;
  }
  // The waveform is set up once per load, by the first status that has a sample.
  if (!sampleShown_) {
    sampleShown_ = true;
    waveSource_.emplace(load_->Sample(), load_->Channel());
    waveformView_.SetSamples(&*waveSource_);
    sampleText_.SetText(SampleText(load_->Sample(), load_->Channel()));
    ShowNotes(SampleNotes(load_->Sample(), load_->Channel()));
    ShowFigures();
  }
  // SetStatus leaves the status line alone while a channel number is being typed, but the
  // spectrum's note always shows the progress.
  if (status.stage == QuickLookLoad::Stage::Computing) {
    const std::string progress = ProgressText(status.blocksDone, status.blocksTotal);
    SetStatus(progress);
    spectrumView_.SetNote(progress);
  } else if (!spectrumShown_) {
    spectrumShown_ = true;
    spectrumView_.SetSpectrum(&load_->Result());
    if (const auto& peak = load_->Peak()) {
      peakText_.SetText(peak->text);
      levelText_.SetText(peak->levelText);
    }
    // If no tone distortion is measured, its text is left empty.
    const std::optional<ToneDistortion> distortion = MeasureToneDistortion(load_->Result());
    distortionText_ = distortion ? ToneDistortionText(*distortion) : std::string();
    ShowFiguresLine();  // the range's figures stand: they are not read again
    SetStatus(helpText);
  }
}

void QuickLookForm::ShowNotes(const std::string& notes) {
  // Unchanged notes skip the text and the relayout.
  if (notes == notes_) return;
  notes_ = notes;
  noteText_.SetText(notes_);
  ::ShowWindow(noteText_.Handle(), notes_.empty() ? SW_HIDE : SW_SHOWNA);
  Relayout();  // the plots make room for the line, or take it back
}

void QuickLookForm::ShowFigures() {
  // A pending timer is switched off, since the figures are measured right now.
  figuresTimer_.SetEnabled(false);
  rangeFiguresText_.clear();
  if (HasSample()) {
    const ViewRange& shown = waveformView_.Range();
    // If MeasureRange gives nothing, the range's text stays empty.
    if (const std::optional<RangeFigures> figures = MeasureRange(*waveSource_, shown.First(), shown.Count())) {
      rangeFiguresText_ = RangeFiguresText(*figures);
    }
  }
  ShowFiguresLine();
}

void QuickLookForm::ShowFiguresLine() {
  std::string text = rangeFiguresText_;
  // Three blanks join the two parts only when both exist. With no range figures, the line is the
  // distortion text alone.
  if (!distortionText_.empty()) text += (text.empty() ? "" : "   ") + distortionText_;
  figuresText_.SetText(text);
}

void QuickLookForm::OnSize(int width, int height) {
  // A line of read-outs (two with notes), the figures' line, the fit's lines, then the unit above the first plot.
  const int readoutLines = notes_.empty() ? 2 : 3;
  const int fitTop = margin + readoutLines * lineHeight;
  const int fitWidth = std::max(1, width - 2 * margin);
  const int fitHeight = FitReadoutHeight(fitWidth);
  const int top = fitTop + fitHeight + plotMargins.top;
  // This leaves the margin, the bottom line and 22 pixels below the plots, and at least 40 pixels
  // below top.
  const int bottom = std::max(top + 40, height - margin - lineHeight - 22);
  const int gap = plotMargins.bottom + plotMargins.top;  // the first plot's marks and the second plot's unit
  // Take a client height of 520 with no fit. Then top = 62, bottom = 474, gap = 40, and plotHeight
  // = (474 - 62 - 40) / 2 = 186, unless smallestPlotSide is larger.
  const int plotHeight = std::max(smallestPlotSide, (bottom - top - gap) / 2);
  // Following that example, each view is 22 + 186 + 18 = 226 tall. The waveform view starts at 40
  // and the spectrum view at 266.
  const int viewHeight = plotMargins.top + plotHeight + plotMargins.bottom;
  // Both views span the full width; their margins place the frames and leave room for the axis
  // labels.
  waveformView_.SetBounds(0, top - plotMargins.top, width, viewHeight);
  spectrumView_.SetBounds(0, top - plotMargins.top + viewHeight, width, viewHeight);
  const int half = std::max(1, (width - 2 * margin) / 2);
  sampleText_.SetBounds(margin, margin, half, lineHeight);
  noteText_.SetBounds(margin, margin + lineHeight, std::max(1, width - 2 * margin), lineHeight);
  figuresText_.SetBounds(margin, fitTop - lineHeight, std::max(1, width - 2 * margin), lineHeight);
  // The peak text spans from width - 288 to width - 138, and the level text from width - 128 to
  // width - 8.
  peakText_.SetBounds(width - margin - 280, margin, 150, lineHeight);
  levelText_.SetBounds(width - margin - 120, margin, 120, lineHeight);
  pointerText_.SetBounds(margin, height - margin - lineHeight, half, lineHeight);
  // The pointer read-out and the status line share the bottom line, half the width each.
  statusText_.SetBounds(margin + half, height - margin - lineHeight, half, lineHeight);
  fitText_.SetBounds(margin, fitTop, fitWidth, std::max(1, fitHeight));
}

bool QuickLookForm::OnKeyDown(WPARAM key) {
  // While a channel number is being typed, its keys come before the commands.
  if (TakeChannelKey(key)) return true;
  // GetKeyState is negative while the key is held down.
  switch (QuickLookKeyCommand(static_cast<std::uint32_t>(key), ::GetKeyState(VK_CONTROL) < 0,
                              ::GetKeyState(VK_SHIFT) < 0)) {
    case QuickLookCommand::Close:
      Close();
      return true;
    case QuickLookCommand::ShowAll:
      waveformView_.ShowAll();
      // Home shows everything in both plots; the zoom keys act on the waveform only.
      spectrumView_.ShowAll();
      return true;
    case QuickLookCommand::ZoomIn:  // for a mouse without a wheel: about the waveform's middle
      waveformView_.ZoomIn();
      return true;
    case QuickLookCommand::ZoomOut:
      waveformView_.ZoomOut();
      return true;
    case QuickLookCommand::Open:
      OpenOther();
      return true;
    case QuickLookCommand::CopyFit:
      CopyFit();
      return true;
    case QuickLookCommand::CopyPicture:
      CopyPicture();
      return true;
    case QuickLookCommand::SaveSample:
      if (HasSample()) SaveSample();
      return true;
    case QuickLookCommand::None:
      break;
  }
  return false;
}

void QuickLookForm::ShowMenu(POINT screen, bool onWaveform) {
  std::vector<MenuEntry> entries;
  if (HasSample()) {
    // The channel entries come only with a sample, and the fit entries only over the waveform. The
    // export entries are told whether the spectrum is done. The open entry is always there.
    entries = QuickLookMenuEntries(
        load_->Sample().channels.size(), load_->Channel(), [this](std::size_t channel) { ShowChannel(channel); },
        [this] { StartChannelEntry(); });
    if (onWaveform) {
      entries = WaveformMenuEntries(
          {[this](const FitKind& kind) { StartFit(kind); }, [this] { ClearFit(); }, [this] { CopyFit(); }},
          std::move(entries));
    }
    AppendExportEntries(entries,
                        {[this] { CopyPicture(); }, [this] { SavePicture(); }, [this] { CopyData(); },
                         [this] { CopySpectrum(); }, [this] { SaveSample(); }},
                        spectrumShown_);
  }
  AppendOpenEntry(entries, [this] { OpenOther(); });
  win::PopupMenu menu(std::move(entries));
  menu.Popup(Handle(), screen);
}

void QuickLookForm::ShowChannel(std::size_t channel) {
  if (channelEntry_.Active()) {  // chosen from the menu meanwhile
    channelEntry_ = ChannelEntry();
    statusText_.SetText(helpText);
  }
  ClearFit();                          // the curve was of the other channel
  spectrumView_.SetSpectrum(nullptr);  // the worker computes the chosen channel's in its place
  load_->ShowChannel(channel);
  spectrumShown_ = false;  // until the chosen channel's spectrum is done
  // The progress is read at once, so the note does not wait for the worker's next post.
  const QuickLookLoad::Status status = load_->Current();
  spectrumView_.SetNote(ProgressText(status.blocksDone, status.blocksTotal));
  waveSource_.emplace(load_->Sample(), load_->Channel());
  waveformView_.SetSamples(&*waveSource_);  // as many frames: the part shown stays
  peakText_.SetText("");
  levelText_.SetText("");
  // The new channel's distortion is measured again in OnLoadChanged once its spectrum is done.
  distortionText_.clear();
  sampleText_.SetText(SampleText(load_->Sample(), load_->Channel()));
  ShowNotes(SampleNotes(load_->Sample(), load_->Channel()));
  // The figures are measured again for the new channel over the same range.
  ShowFigures();
}

void QuickLookForm::StartChannelEntry() {
  if (!HasSample()) return;
  // The channel count is passed so that Key can refuse a number outside it.
  channelEntry_.Start(load_->Sample().channels.size());
  statusText_.SetText(channelEntry_.Prompt());
}

bool QuickLookForm::TakeChannelKey(WPARAM key) {
  // NotTaken lets the key go on to the key commands.
  switch (channelEntry_.Key(static_cast<std::uint32_t>(key))) {
    case ChannelEntry::Outcome::NotTaken:
      return false;
    case ChannelEntry::Outcome::Typing:
      statusText_.SetText(channelEntry_.Prompt());
      return true;
    case ChannelEntry::Outcome::Refused:
      ::MessageBeep(MB_OK);  // no such channel
      return true;
    case ChannelEntry::Outcome::Chosen:
      statusText_.SetText(helpText);
      if (HasSample()) ShowChannel(channelEntry_.Chosen());
      return true;
    case ChannelEntry::Outcome::Cancelled:
      statusText_.SetText(helpText);
      return true;
  }
  return false;
}

void QuickLookForm::SetStatus(const std::string& text) {
  if (!channelEntry_.Active()) statusText_.SetText(text);
}

// A fit that is still running has no result to copy.
bool QuickLookForm::HasFit() const { return fit_ && fit_->Current().done; }

void QuickLookForm::StartFit(const FitKind& kind) {
  if (!HasSample()) return;
  // Only one fit exists at a time: any earlier one is dropped first.
  ClearFit();
  SetStatus(FitProgressText(kind, {}));
  const HWND window = Handle();
  const ViewRange& shown = waveformView_.Range();
  // The fit covers the range shown now, on the current channel. Later pans do not change it.
  fit_ = std::make_unique<QuickLookFit>(load_->Sample(), load_->Channel(), shown.First(), shown.Count(), kind,
                                        ProcessorCount(), [window] { ::PostMessageA(window, fitChanged, 0, 0); });
}

void QuickLookForm::OnFitChanged() {
  if (!fit_) return;  // a note from a fit since cleared
  const QuickLookFit::Status status = fit_->Current();
  // Progress goes only to the status line. The result reaches the read-out and the curve only once
  // the fit is done.
  if (!status.done) {
    SetStatus(FitProgressText(fit_->Kind(), status));
    return;
  }
  ShowFitReadout(FitReadout(fit_->Result()));
  SetStatus(helpText);
  waveformView_.SetFit(&fit_->Result());
}

void QuickLookForm::ClearFit() {
  // This is read before the reset, so the status line goes back to help only if a running fit's
  // progress held it.
  const bool fitting = fit_ && !fit_->Current().done;
  waveformView_.SetFit(nullptr);
  fit_.reset();
  ShowFitReadout("");
  if (fitting) SetStatus(helpText);
}

void QuickLookForm::ShowFitReadout(const std::string& readout) {
  fitText_.SetText(readout);
  ::ShowWindow(fitText_.Handle(), readout.empty() ? SW_HIDE : SW_SHOWNA);
  Relayout();  // the plots make room for the lines, or take it back
}

int QuickLookForm::FitReadoutHeight(int width) const {
  const std::string text = fitText_.Text();
  // An empty read-out takes no height, so the plots move up.
  if (text.empty()) return 0;
  // As the STATIC breaks it: at blanks, within the width, in its own font.
  const win::WindowDc dc(fitText_.Handle());
  // Without a DC the height counts as 0.
  if (!dc) return 0;
  const int saved = ::SaveDC(dc.Get());
  ::SelectObject(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(fitText_.Handle(), WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, width, 0};
  ::DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::RestoreDC(dc.Get(), saved);
  // With DT_CALCRECT, the bottom is pushed down to the height of the wrapped text.
  return bounds.bottom;
}

void QuickLookForm::CopyFit() {
  // With no finished fit, or an empty copy text, the user gets a beep.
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
  ForgetShown();  // the plots let go of the old file's samples and spectrum
  load_.reset();  // stops the old file's worker before its window state is let go
  path_ = path;
  // With both flags cleared, the new load's first posts set up the waveform and spectrum again.
  sampleShown_ = false;
  spectrumShown_ = false;
  ::SetWindowTextA(Handle(), QuickLookCaption(path).c_str());
  sampleText_.SetText("Reading " + path_ + "...");
  // The pointer line and both figure texts are cleared so nothing from the old file remains.
  for (win::StaticText* text : {&peakText_, &levelText_, &pointerText_, &figuresText_}) text->SetText("");
  rangeFiguresText_.clear();
  distortionText_.clear();
  ShowNotes("");
  channelEntry_ = ChannelEntry();  // the number was to be one of the old file's channels
  statusText_.SetText(helpText);
  spectrumView_.SetNote(ReadingText(0, 0));
  StartLoad();
}

void QuickLookForm::PaintPicture(HDC dc) const {
  RECT client;
  ::GetClientRect(Handle(), &client);
  win::FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
  // The read-outs that describe the sample; the pointer's and the status line's change as the user moves.
  const win::StaticText* readouts[] = {&sampleText_, &peakText_, &levelText_, &noteText_, &figuresText_, &fitText_};
  PaintChildTexts(dc, Handle(), readouts);
  for (const PlotView* view : {&waveformView_, &spectrumView_}) {
    RECT bounds{};
    ::GetWindowRect(view->Handle(), &bounds);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    view->Paint(dc, bounds);
  }
}

void QuickLookForm::ShowWriteProblem(const std::string& problem) {
  // An empty problem means the write succeeded.
  if (!problem.empty()) messages_.Show(problem);
}

void QuickLookForm::CopyPicture() {
  RECT client;
  ::GetClientRect(Handle(), &client);
  const PicturePainter paint = [this](HDC dc) { PaintPicture(dc); };
  // The clipboard gets both a metafile and a bitmap. If either cannot be made, nothing is put and
  // a memory problem is shown.
  win::EnhMetaFile metafile = PaintToMetafile(client.right, client.bottom, paint);
  const std::optional<PicturePixels> pixels = PaintToPixels(client.right, client.bottom, paint);
  if (!metafile || !pixels) {
    ShowWriteProblem(ClipboardWriteProblem(ClipboardWrite::NoMemory));
    return;
  }
  ShowWriteProblem(
      ClipboardWriteProblem(Win32Clipboard().PutPicture(Handle(), std::move(metafile), DibBytes(*pixels))));
}

void QuickLookForm::SavePicture() {
  const std::optional<SavePick> pick = saveDialog_.Pick(PictureSaveRequest(path_));
  if (!pick) return;
  const PictureTarget target = PictureTargetOf(*pick);
  RECT client;
  ::GetClientRect(Handle(), &client);
  const PicturePainter paint = [this](HDC dc) { PaintPicture(dc); };
  std::optional<std::vector<std::uint8_t>> bytes;
  if (target.type == PictureType::Emf) {
    const win::EnhMetaFile metafile = PaintToMetafile(client.right, client.bottom, paint);
    // The first call, with no buffer, asks for the size. The second copies the bits, and a size
    // mismatch discards them.
    const UINT size = metafile ? ::GetEnhMetaFileBits(metafile.Get(), 0, nullptr) : 0;
    if (size > 0) {
      bytes.emplace(size);
      if (::GetEnhMetaFileBits(metafile.Get(), size, bytes->data()) != size) bytes.reset();
    }
  } else if (const std::optional<PicturePixels> pixels = PaintToPixels(client.right, client.bottom, paint)) {
    // Any type other than EMF is written as PNG or, failing that match, as BMP.
    bytes = target.type == PictureType::Png ? PngFileBytes(*pixels) : BmpFileBytes(*pixels);
  }
  if (!bytes) {
    messages_.Show("There was not enough memory to make the picture: nothing was saved.");
    return;
  }
  ShowWriteProblem(SaveWholeFile(files_, target.path, [&bytes](WritableFile& file) {
                     // Both the write and the close must succeed. An empty optional from
                     // SaveWholeFile means no problem.
                     return file.Write(*bytes) && file.Close();
                   }).value_or(""));
}

void QuickLookForm::CopyData() {
  if (!HasSample()) return;
  const ViewRange& shown = waveformView_.Range();
  // The rows are built only after CopyRows has checked their count.
  CopyRows(shown.Count(), "samples", [&] { return SampleRowsText(*waveSource_, shown.First(), shown.Count()); });
}

void QuickLookForm::CopySpectrum() {
  // The spectrum's rows need a finished spectrum.
  if (!HasSample() || !spectrumShown_) return;
  const ViewRange& shown = spectrumView_.Range();
  CopyRows(shown.Count(), "frequencies",
           [&] { return SpectrumRowsText(load_->Result(), shown.First(), shown.Count()); });
}

void QuickLookForm::CopyRows(std::size_t count, const char* what,
                             const std::function<std::optional<std::string>()>& makeRows) {
  // Above maxCopiedRows nothing is built, and the user gets a message instead.
  if (count > maxCopiedRows) {
    messages_.Show(TooManyRowsText(count, what));
    return;
  }
  const std::optional<std::string> rows = makeRows();
  // When makeRows gives nothing, this counts as running out of memory.
  ShowWriteProblem(ClipboardWriteProblem(rows ? Win32Clipboard().PutText(Handle(), *rows) : ClipboardWrite::NoMemory));
}

void QuickLookForm::SaveSample() {
  if (!HasSample()) return;
  const ViewRange& shown = waveformView_.Range();
  const WavSample& sample = load_->Sample();
  // The size is checked before the dialog, so the user is not asked for a name for a file that
  // cannot be written.
  if (MonoWavFileBytes(sample, shown.Count()) > largestWavFileBytes) {
    messages_.Show("The shown range is too long for one WAV file (4 GiB at most): zoom in and save it in parts.");
    return;
  }
  // The request is told whether the whole sample is shown.
  const std::optional<SavePick> pick = saveDialog_.Pick(SampleSaveRequest(path_, shown.Count() == shown.Total()));
  if (!pick) return;
  // The channel is read now, before the write.
  const std::size_t channel = load_->Channel();
  ShowWriteProblem(SaveWholeFile(files_, pick->path, [&](WritableFile& file) {
                     return WriteMonoWav(file, sample, channel, shown.First(), shown.Count());
                   }).value_or(""));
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
    // The plots handle their own moves, so a move that reaches the form means the pointer is off
    // them.
    case WM_MOUSEMOVE:  // off both plots
      pointerText_.SetText("");
      return 0;
    case WM_MOUSEWHEEL:  // to the plot under the pointer
      (void)win::PassWheelTo({&waveformView_, &spectrumView_}, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {  // off both plots
      POINT screen = at;
      ::ClientToScreen(Handle(), &screen);
      ShowMenu(screen, false);
      return 0;
    }
    case WM_DROPFILES:
      if (const std::vector<std::string> files = win::TakeDroppedFiles(reinterpret_cast<HDROP>(wParam));
          !files.empty()) {
        // Any files after the first are ignored.
        ShowFile(files.front());  // one window shows one file
      }
      return 0;
    default:
      return Form::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral
