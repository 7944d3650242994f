/*
 * Drives the borderless, topmost bar window. On creation it builds the sample and config paths,
 * loads the settings into a BarModel (or applies defaults), and only then creates the
 * BarAcquisition. The model's onChanged hook calls FollowModel, which keeps the bar on a monitor,
 * then moves, sizes and repaints the window from the model's position and size. Presses in the two
 * grip panels drag the window, the start message or Space starts a run, and the cursor shows busy
 * while the acquisition is busy. A close first writes the window's position into the settings
 * record and saves it, then hides the window; destruction ends the message loop.
 */
#include "ui/control_bar_form.h"

#include <vector>

#include "shell/messages.h"
#include "ui/bar_messages.h"
#include "shell/screen_placement.h"
#include "shell/settings_apply.h"
#include "shell/settings_file.h"
#include "ui/bar_layout.h"

namespace sondral {
namespace {

constexpr COLORREF clSilver = RGB(192, 192, 192);
constexpr COLORREF clBlue = RGB(0, 0, 255);
constexpr COLORREF clGray = RGB(128, 128, 128);

// A length of 0 is failure, and a length not below the buffer size is the size the path would
// need, not what was written; both give nullopt.
std::optional<std::string> TempDirectory() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}

// Same contract as TempDirectory: 0 means failure, and a length not below the buffer size means
// the short form did not fit.
std::optional<std::string> ShortForm(const std::string& path) {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}

// EnumDisplayMonitors callback: the vector arrives through LPARAM, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back({rect->left, rect->top, rect->right, rect->bottom});
  return TRUE;
}

// Every monitor's rectangle; the primary screen alone where the system predates multiple monitors.
std::vector<ScreenRect> Monitors() {
  std::vector<ScreenRect> monitors;
  using EnumMonitors = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
  // Looked up at run time, so a user32 without the function leaves enumerate null instead of
  // stopping the program from loading.
  const auto enumerate = reinterpret_cast<EnumMonitors>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "EnumDisplayMonitors")));
  if (enumerate) enumerate(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) monitors.push_back({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
  return monitors;
}

ScreenRect PrimaryWorkArea() {
  RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return {area.left, area.top, area.right, area.bottom};
}

// ExtTextOut with ETO_OPAQUE and no text paints the rectangle in the background colour, a fill
// without making a brush.
void FillRect(HDC dc, const RECT& rect, COLORREF color) {
  ::SetBkColor(dc, color);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

}  // namespace

// The grips start as blue for Panel2 and the active caption colour for Panel3; the first
// activation or deactivation sets both alike.
ControlBarForm::ControlBarForm(win::Application& application, ProcessValues& values, FileSystem& files,
                               MessageBoxes& messages)
    : application_(application),
      values_(values),
      files_(files),
      messages_(messages),
      model_(values, messages),
      gripColor_{clBlue, ::GetSysColor(COLOR_ACTIVECAPTION)} {}

// The window starts at the design rectangle; FollowModel later moves and sizes it from the model.
bool ControlBarForm::CreateBar() {
  win::FormStyle style{barWindowClass,
                       barWindowCaption,
                       WS_POPUP | WS_CLIPCHILDREN,
                       WS_EX_TOPMOST,
                       {barDesignLeft, barDesignTop, barDesignLeft + barDesignWidth, barDesignTop + barDesignHeight},
                       clSilver,
                       application_.Handle(),
                       ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1))};
  return Create(style);
}

// The hooks are set before LoadSettings so that changes made while loading reach FollowModel;
// acquisition_ stays null until the end, which is why painting and the start message check it.
void ControlBarForm::OnCreate() {
  application_.hintColor = RGB(0, 255, 255);  // clAqua
  application_.hintPauseMs = 100;
  // Repainting without erasing is enough, because OnPaint fills the whole client area itself.
  application_.onActivate = [this] {
    gripColor_[0] = gripColor_[1] = clBlue;
    ::InvalidateRect(Handle(), nullptr, FALSE);
  };
  application_.onDeactivate = [this] {
    gripColor_[0] = gripColor_[1] = clGray;
    ::InvalidateRect(Handle(), nullptr, FALSE);
  };
  model_.onChanged = [this] { FollowModel(); };
  BuildPaths();
  LoadSettings();
  acquisition_ = std::make_unique<BarAcquisition>(application_, Handle(), values_, model_, files_, messages_);
}

void ControlBarForm::BuildPaths() {
  // A failed temp lookup reaches BuildPaths as nullopt, and ShortForm is passed in as the
  // short-path converter.
  values_.paths = sondral::BuildPaths(TempDirectory(), win::Application::ExeName(), &ShortForm);
  // Told once here; runs are refused later and the settings are left alone.
  if (!values_.paths.samplePathsValid) messages_.Show(samplePathTooLong);
  if (!values_.paths.configPathsValid) messages_.Show(configPathTooLong);
}

void ControlBarForm::LoadSettings() {
  // The position is judged once the whole record is applied: the layout it restores changes the bar's size.
  applyingSettings_ = true;
  const LoadedSettings loaded = sondral::LoadSettings(files_, values_.paths);
  if (loaded.record) {
    values_.settings = *loaded.record;
    ApplyRecord(values_.settings, values_.horizontalLayout, model_);
  } else {
    // With no saved record, the defaults are built from the frequency, sample size and averaging
    // that values_ holds now.
    ApplyDefaults({values_.samplingFrequency, values_.sampleSize, values_.averaging}, model_);
  }
  // Runs on both paths, so the checked items' actions take effect once whether the record loaded
  // or not.
  RunCheckedItemActions(model_);
  applyingSettings_ = false;
  // Runs after the flag is cleared, so this call checks reachability once, against the restored
  // layout's final size.
  FollowModel();
}

void ControlBarForm::FollowModel() {
  // While settings are being applied, each step would be judged at a size that is not yet final,
  // so the check waits.
  if (!applyingSettings_) KeepReachable();
  const BarPosition position = model_.Position();
  ::SetWindowPos(Handle(), nullptr, position.left, position.top, model_.Width(), model_.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void ControlBarForm::KeepReachable() {
  const std::vector<ScreenRect> monitors = Monitors();
  const BarPosition position = model_.Position();
  const BarPosition reachable =
      ReachablePosition(position, model_.Width(), model_.Height(), monitors, PrimaryWorkArea());
  // The position is written back only when it differs, because MoveTo reports a change and so runs
  // FollowModel again.
  if (reachable.left != position.left || reachable.top != position.top) model_.MoveTo(reachable);
}

bool ControlBarForm::OnCloseQuery() {
  RECT window;
  ::GetWindowRect(Handle(), &window);
  // Detached first, so storing the final position neither moves nor repaints the closing window.
  model_.onChanged = nullptr;
  // The window's own place is read here, so a drag made through the system's move loop ends up in
  // the saved record.
  model_.MoveTo({window.left, window.top});
  FillRecord(model_, values_.horizontalLayout, values_.settings);
  (void)SaveSettings(files_, values_.paths, values_.settings, messages_);  // it reports its own failure
  return true;  // the close is never refused
}

// Only hides the bar; ending the message loop is left to OnDestroy's quit message.
void ControlBarForm::OnClose() { ::ShowWindow(Handle(), SW_HIDE); }

void ControlBarForm::OnDestroy() { ::PostQuitMessage(0); }

// Hit test in client coordinates against Panel2 and Panel3 of the current layout. The right and
// bottom edges count as outside.
bool ControlBarForm::InGripStrip(POINT client) const {
  const auto rects = BarPanelRects(values_.horizontalLayout == 1);
  for (BarPanel panel : {BarPanel::Panel2, BarPanel::Panel3}) {
    const PanelRect& r = rects[static_cast<std::size_t>(panel)];
    if (client.x >= r.left && client.x < r.left + r.width && client.y >= r.top && client.y < r.top + r.height) {
      return true;
    }
  }
  return false;
}

LRESULT ControlBarForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN && InGripStrip({LOWORD(lParam), HIWORD(lParam)})) {
    // The system's own moving loop drags the borderless bar, as if by a title bar.
    ::ReleaseCapture();
    ::SendMessageA(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
  }
  // The posted start message and the Space key both reach START's click handler; before
  // acquisition_ exists they are swallowed.
  if (message == startRunMessage || (message == WM_KEYDOWN && wParam == VK_SPACE)) {
    if (acquisition_) acquisition_->START_SpeedButton5Click();
    return 0;
  }
  // Returning TRUE keeps the default handling from replacing the wait cursor with the class
  // cursor.
  if (message == WM_SETCURSOR && acquisition_ && acquisition_->Busy()) {
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    return TRUE;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void ControlBarForm::OnPaint(HDC dc) {
  RECT client;
  ::GetClientRect(Handle(), &client);
  FillRect(dc, client, clSilver);
  ::DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
  ::InflateRect(&client, -1, -1);
  ::DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
  const auto rects = BarPanelRects(values_.horizontalLayout == 1);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PanelRect& p = rects[i];
    RECT r{p.left, p.top, p.left + p.width, p.top + p.height};
    const auto panel = static_cast<BarPanel>(i);
    // The bool comparison gives the colour index: 0 for Panel2, 1 for Panel3.
    if (panel == BarPanel::Panel2 || panel == BarPanel::Panel3) FillRect(dc, r, gripColor_[panel == BarPanel::Panel3]);
    ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  }
  PaintStart(dc);
}

// START's caption and colour as the run sets them, in its block.
void ControlBarForm::PaintStart(HDC dc) {
  if (!acquisition_) return;
  const PanelRect p = BarPanelRects(values_.horizontalLayout == 1)[static_cast<std::size_t>(BarPanel::Panel6)];
  // A 62 by 22 box inside Panel6: for a panel at (100, 0) it runs from (103, 44) to (165, 66).
  RECT button{p.left + 3, p.top + 44, p.left + 65, p.top + 66};
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, acquisition_->StartColor());
  ::DrawTextA(dc, acquisition_->StartCaption(), -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace sondral
