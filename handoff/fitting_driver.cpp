#include "handoff/fitting_driver.h"

#include <span>

#include "handoff/outside_programs.h"
#include "handoff/program_search.h"
#include "samplefiles/xy_file.h"

namespace sondral {

FittingDriver::FittingDriver(OutsideWorld& world, SequenceGuard& guard, const ControlBar& bar, FittingValues values)
    : world_(world), guard_(guard), bar_(bar), values_(values), keys_(world.input, guard) {}

WindowId FittingDriver::FindFittingWindow(bool peakFit) {
  if (peakFit) return world_.windows.FindTopLevel(nullptr, peakFitTitle);
  // TableCurve's titles are tried in order, and the first window found is used.
  for (const char* title : tableCurveTitles) {
    const WindowId window = world_.windows.FindTopLevel(nullptr, title);
    if (window != noWindow) return window;
  }
  return noWindow;
}

WindowId FittingDriver::FittingWindow() const {
  return values_.choice == FittingChoice::TableCurve ? tableCurveWnd_ : peakFitWnd_;
}

void FittingDriver::StartFittingProgram() {
  const bool peakFit = values_.choice != FittingChoice::TableCurve;
  const ProgramSearch search = peakFit ? ProgramSearch::PeakFit : ProgramSearch::TableCurve;
  PathField& path = peakFit ? values_.peakFitPath : values_.tableCurvePath;
  // The user is asked to locate the program only when no window of it is open and the stored path
  // names no file.
  if (FindFittingWindow(peakFit) == noWindow && !world_.files.Exists(PathText(path))) {
    LocateProgram(search, world_, path);
  }
  WindowId& handle = peakFit ? peakFitWnd_ : tableCurveWnd_;
  handle = FindFittingWindow(peakFit);
  if (handle != noWindow || guard_.Closing()) return;  // closed while the dialog was up: nothing is started
  // The launcher waits through the guard, so a close ends its wait.
  if (!world_.launcher.Start(PathText(path), [this](std::uint32_t ms) { return guard_.Wait(ms); })) {
    ReportMissingProgram(world_, peakFit ? peakFitNotFound : tableCurveNotFound);
  }
  if (guard_.Closing()) return;  // the user asked to close while it came up: nothing is brought forward
  // The handle is looked up again even after a failed start; it stays noWindow if nothing
  // appeared.
  handle = FindFittingWindow(peakFit);
}

void FittingDriver::ShowTableCurve() { ShowFitting(tableCurveWnd_); }
void FittingDriver::ShowPeakFit() { ShowFitting(peakFitWnd_); }

void FittingDriver::ShowFitting(WindowId& handle) {
  StartFittingProgram();
  // `handle` refers to the member that StartFittingProgram has just refreshed.
  if (handle == noWindow || guard_.Closing()) return;
  (void)world_.windows.ShowMaximized(handle);  // its answer says nothing here
  // The current view changes only when the window actually came to the foreground.
  if (world_.windows.SetForeground(handle)) values_.currentView = CurrentView::Fitting;
}

// While the fitting program is about to open a dialog (which takes the keyboard focus), buttons that send keys or
// clicks elsewhere would type into it; those that only send messages may run.
constexpr WaitOpenTo fittingWaitOpenTo = WaitOpenTo::MessagesOnly;

WindowId FittingDriver::PollForWindow(const char* title, int polls) {
  // The title is looked up up to `polls` times, pollPauseMs apart. The result is noWindow if the
  // window never appears or a wait is refused.
  for (int poll = 0; poll < polls; ++poll) {
    const WindowId window = world_.windows.FindTopLevel(nullptr, title);
    if (window != noWindow) return window;
    if (!guard_.Wait(pollPauseMs, fittingWaitOpenTo)) return noWindow;
  }
  return noWindow;
}

WindowId FittingDriver::Child(WindowId parent, const char* className, const char* title) {
  // A dialog that was not found has no children: searching under a null parent would search every window.
  return parent == noWindow ? noWindow : world_.windows.FindChild(parent, className, title);
}

bool FittingDriver::FittingChecked() const { return bar_.MenuChecked(MenuItem::Fitting); }

void FittingDriver::CloseReviewWindows() {
  WindowFinder& windows = world_.windows;
  const WindowId review = windows.FindTopLevel(nullptr, reviewCurveFitTitle);
  const WindowId viewXy = windows.FindTopLevel(nullptr, viewXyDataTitle);
  const WindowId section = windows.FindTopLevel(nullptr, sectionDataTitle);
  const WindowId smoothing = windows.FindTopLevel(nullptr, dataSmoothingTitle);
  // All five windows are found before the pointer moves, and they are then closed in a fixed
  // order.
  const WindowId owlSpectrum = windows.FindTopLevel(owlWindowClass, owlSpectrumTitle);
  (void)world_.input.SetCursorPos(fittingPointerPark.x, fittingPointerPark.y);  // only moves the pointer away
  for (WindowId window : {review, viewXy, owlSpectrum, section, smoothing}) {
    if (window != noWindow) windows.Close(window);
  }
}

bool FittingDriver::LoadFile(const std::string& path) {
  keys_.Chord(vkControl, 'I');
  const WindowId fileDialog = PollForWindow(readXyDataTitle, fileDialogPolls);
  if (guard_.Closing()) return false;
  const WindowId edit = Child(fileDialog, editClass, nullptr);
  // The Russian caption of the open button is tried first.
  WindowId open = Child(fileDialog, buttonClass, openButtonCaptionRussian);
  if (open == noWindow) open = Child(fileDialog, buttonClass, openButtonCaption);
  if (edit != noWindow) world_.windows.SetText(edit, path);
  // A missing edit box or button is skipped silently. LoadFile returns false only when the guard
  // is closing.
  if (open != noWindow) world_.windows.PressButton(open);
  const WindowId description = PollForWindow(dataDescriptionTitle, descriptionDialogPolls);
  if (guard_.Closing()) return false;
  const WindowId accept = Child(description, buttonClass, nullptr);
  // The description dialog is accepted with the button child that FindChild returns first.
  if (accept != noWindow) world_.windows.PressButton(accept);
  return true;
}

void FittingDriver::StartAutomatedFitting() {
  keys_.Chord(vkControl, 'U');
  WindowId dialog = noWindow;
  for (int poll = 0;; ++poll) {
    // Unchecking Fitting ends the wait silently. If the dialog is still missing after
    // automatedFittingPolls tries, the user is told to install the user functions.
    if (!FittingChecked()) return;
    if (poll == automatedFittingPolls) {
      world_.messages.Show(installUserFunctions);
      return;
    }
    dialog = world_.windows.FindTopLevel(nullptr, automatedFittingTitle);
    if (dialog != noWindow) break;
    if (!guard_.Wait(pollPauseMs, fittingWaitOpenTo)) return;
  }
  WindowId graphStart = noWindow;
  for (int poll = 0; poll < graphStartPolls; ++poll) {
    if (!FittingChecked()) return;
    graphStart = Child(dialog, buttonClass, graphStartCaption);
    // A button that exists but is not yet visible is polled again, up to graphStartPolls times.
    if (graphStart != noWindow && world_.windows.HasVisibleStyle(graphStart)) break;
    if (!guard_.Wait(pollPauseMs, fittingWaitOpenTo)) return;
  }
  // Pressed also when it never became visible.
  if (graphStart != noWindow) world_.windows.PressButton(graphStart);
}

void FittingDriver::FitDataFile(const std::string& path) {
  CloseReviewWindows();
  const WindowId fitting = FittingWindow();
  // The cached window is used without a new lookup; if it is missing or cannot be maximized,
  // nothing is sent.
  if (fitting == noWindow || !world_.windows.ShowMaximized(fitting)) return;
  values_.currentView = CurrentView::Fitting;
  if (!world_.windows.SetForeground(fitting)) return;
  if (!LoadFile(path)) return;
  // The window is brought forward again after the file dialogs so that Ctrl+U reaches it.
  if (!FittingChecked() || !world_.windows.SetForeground(FittingWindow())) return;
  StartAutomatedFitting();
}

std::optional<std::string> DataAfterHeading(const std::string& clipboardText) {
  const std::size_t lineFeed = clipboardText.find('\n');
  // The heading line is dropped, and at least two characters must follow it. For example,
  // "X\tY\n1" gives nothing, while "X\tY\n1\t2" gives "1\t2".
  if (lineFeed == std::string::npos || clipboardText.size() - lineFeed - 1 < 2) return std::nullopt;
  return clipboardText.substr(lineFeed + 1);
}

std::optional<std::string> FittingDriver::TakeClipboardData() {
  for (int attempt = 0; attempt < clipboardOpenTries; ++attempt) {
    const ClipboardText read = world_.clipboard.ReadText();
    if (read.status == ClipboardStatus::Text) return DataAfterHeading(read.text);
    if (read.status == ClipboardStatus::NoText) return std::nullopt;
    // The pause comes only between tries, not after the last one.
    if (attempt + 1 < clipboardOpenTries && !guard_.Wait(clipboardRetryPauseMs)) return std::nullopt;
  }
  return std::nullopt;  // another program kept the clipboard all the time
}

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  // The span views the text's bytes without copying them, so the text must outlive it.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool FittingDriver::WriteDataFile(const std::string& path, std::string_view description, const std::string& data) {
  if (world_.files.Exists(path)) (void)world_.files.Remove(path);  // Create truncates it anyway
  std::unique_ptr<WritableFile> file = world_.files.Create(path);
  if (!file) return false;
  // Because of the short circuit, a failed description write skips the data. Close is called in
  // every case.
  const bool written = file->Write(Bytes(description)) && file->Write(Bytes(data));
  return file->Close() && written;
}

void FittingDriver::ClipboardToFitting(CurrentView copiedView) {
  const std::optional<std::string> data = TakeClipboardData();
  if (guard_.Closing()) return;
  if (!data) {
    world_.messages.Show(selectSomeData);
    return;
  }
  const std::string datPath = PathText(values_.datPath);
  // As designed, a file that cannot be written is not reported: the fitting program shows what it cannot read.
  (void)WriteDataFile(datPath,
                      copiedView == CurrentView::TimeSeries ? TimeSeriesDescription
                      : copiedView == CurrentView::Spectrum ? SpectrumDescription
                                                            : std::string_view(),
                      *data);
  FitDataFile(datPath);
}

}  // namespace sondral
