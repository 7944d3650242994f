#include "ui/win/control_bar_form.h"

#include <shellapi.h>
#include "controls/color.h"

#include <string>
#include <string_view>
#include <vector>

#include "acquisition/live_input.h"
#include "app/constants.h"
#include "app/screen_placement.h"
#include "platform/win/short_path.h"
#include "platform/win/temp_directory.h"
#include "platform/win/win32_message_boxes.h"
#include "settings/settings_apply.h"
#include "settings/settings_file.h"
#include "settings/settings_messages.h"
#include "ui/bar_layout.h"
#include "ui/bar_menu.h"
#include "ui/win/resource_ids.h"
#include "wingui/cursor_policy.h"
#include "wingui/dropped_files.h"

namespace sondral {
namespace {

constexpr UINT trayMessage = WM_APP + 1;
constexpr UINT fieldStepMs = 200;
constexpr UINT liveInputMs = 200;

int VirtualKeyOf(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return VK_LBUTTON;
    case MouseButton::Right:
      return VK_RBUTTON;
    case MouseButton::Middle:
      return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

}  // namespace

ControlBarForm::ControlBarForm(win::Application& application, ProcessValues& values, FileSystem& files,
                               MessageBoxes& messages, BarActions actions)
    : application_(application),
      values_(values),
      files_(files),
      messages_(messages),
      actions_(std::move(actions)),
      model_(values, messages),
      stepTimer_(fieldStepMs, [this] { StepHeldField(); }),
      liveInputTimer_(liveInputMs, [this] { ShowLiveInput(); }) {}

ControlBarForm::~ControlBarForm() { application_.onMessage = nullptr; }

bool ControlBarForm::CreateBar() {
  if (!Create({.className = barWindowClass,
               .caption = barWindowCaption,
               .style = WS_POPUP | WS_CLIPCHILDREN,
               .exStyle = WS_EX_TOPMOST,
               .bounds = win::RectAt(barDesignLeft, barDesignTop, barDesignWidth, barDesignHeight),
               .background = clSilver,
               .owner = application_.Handle(),
               .icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconResource))})) {
    return false;
  }
  ::DragAcceptFiles(Handle(), TRUE);  // a sound file dropped on the bar opens in Quick Look
  return true;
}

bool ControlBarForm::OnCreate() {
  menuActions_.reorient = [this] { SwitchLayout(); };
  menuActions_.history = [this] { ShowHistory(); };
  menuActions_.exit = [this] { ExitProgram(); };
  menuActions_.findSpectraLab = actions_.findSpectraLab;
  menuActions_.findTableCurve = actions_.findTableCurve;
  menuActions_.afterItemClick = actions_.menuItemClicked;
  menuActions_.quickLook = actions_.quickLook;
  if (!CreateControls()) return false;
  InstallApplicationHooks();  // after the controls: the hooks colour the panels and show the controls' hints
  model_.onChanged = [this] { FollowModel(); };
  BuildPaths();
  LoadSettings();
  tray_.onClick = [this] { RestoreFromTray(); };
  tray_.onRightClick = [this] {
    if (menuAutoPopup_) {
      PopupMenuAtCursor();
    } else {
      RestoreFromTray();
    }
  };
  // Refused, the icon is missed only when the bar would hide into it: HideBar tells then. A shell that starts later
  // still gets it (TaskbarCreated).
  (void)tray_.Create({.window = Handle(),
                      .callbackMessage = trayMessage,
                      .icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconResource)),
                      .tip = applicationTitle});
  liveInputTimer_.SetEnabled(true);
  return true;
}

void ControlBarForm::InstallApplicationHooks() {
  application_.onMessage = [this](MSG& message) {
    if (message.message == WM_MOUSEMOVE) hint_.MouseMovedOver(message.hwnd);
    // Space starts a run from any window of the program, and never reaches a field.
    if (message.message == WM_KEYDOWN && message.wParam == VK_SPACE) {
      StartRun();
      return true;
    }
    return false;
  };
  application_.onActivate = [this] {
    leftGrip_.SetColor(clBlue);
    rightGrip_.SetColor(clBlue);
  };
  application_.onDeactivate = [this] {
    leftGrip_.SetColor(clGray);
    rightGrip_.SetColor(clGray);
  };
  // Without its window no hint shows, and the bar works the same: no reason to stop the program.
  (void)hint_.Create({.color = clAqua, .pauseMs = 100});
}

void ControlBarForm::BuildPaths() {
  values_.paths = sondral::BuildPaths(win::TempDirectory(), win::Application::ExeName(), &win::ShortPathOf);
  // Told once here; runs are refused later and the settings are left alone.
  if (!values_.paths.samplePathsValid) messages_.Show(samplePathTooLong);
  if (!values_.paths.configPathsValid) messages_.Show(configPathTooLong);
}

void ControlBarForm::LoadSettings() {
  // The position is judged once the whole record is applied: the layout it restores changes the bar's size.
  applyingSettings_ = true;
  const LoadedSettings loaded = sondral::LoadSettings(files_, values_.paths);
  ApplyLoadedSettings(loaded.record, {values_.samplingFrequency, values_.sampleSize, values_.averaging},
                      values_.settings, values_.horizontalLayout, model_);
  values_.ini = loaded.ini;
  values_.iniText = loaded.iniText;
  ApplyIni(values_.ini, values_.settings, model_);
  applyingSettings_ = false;
  FollowModel();
}

void ControlBarForm::FollowModel() {
  if (!applyingSettings_) KeepReachable();
  const BarPosition position = model_.Position();
  ::SetWindowPos(Handle(), nullptr, position.left, position.top, model_.Width(), model_.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  PlacePanels();
  for (const NumericField field : {NumericField::Frequency, NumericField::SampleSize, NumericField::Averaging}) {
    FieldEdit(field).SetText(model_.FieldText(field));
  }
  for (std::size_t i = 0; i < modeRadios_.size(); ++i)
    modeRadios_[i].SetChecked(model_.ModeChecked(static_cast<AnalysisMode>(i)));
  ::EnableWindow(averagingField_.Handle(), model_.AveragingEnabled() ? TRUE : FALSE);
  startButton_.hint = model_.StartHint();
  Invalidate();
}

void ControlBarForm::KeepReachable() {
  const BarPosition position = model_.Position();
  const BarPosition reachable = ReachablePosition(position, model_.Width(), model_.Height(), screens_);
  if (reachable.left != position.left || reachable.top != position.top) model_.MoveTo(reachable);
}

void ControlBarForm::PlacePanels() {
  const auto rects = BarPanelRects(values_.horizontalLayout == 1);
  win::Panel* panels[] = {&leftGrip_, &valuePanel_, &analysisPanel_, &commandPanel_, &rightGrip_};
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PanelRect& r = rects[i];
    panels[i]->SetBounds(r.left, r.top, r.width, r.height);
  }
}

win::Edit& ControlBarForm::FieldEdit(NumericField field) {
  switch (field) {
    case NumericField::Frequency:
      return frequencyField_;
    case NumericField::SampleSize:
      return sampleSizeField_;
    case NumericField::Averaging:
      return averagingField_;
  }
  return frequencyField_;
}

void ControlBarForm::BringForward() { ::SetForegroundWindow(Handle()); }

void ControlBarForm::SwitchLayout() { model_.SwitchLayout(); }

void ControlBarForm::ResetSampleSize() { model_.SetFieldText(NumericField::SampleSize, "65536"); }

void ControlBarForm::GripMouseDown(MouseButton button) {
  if (button != MouseButton::Left) return;
  // The system's own moving loop drags the borderless bar, as if by a title bar.
  ::ReleaseCapture();
  ::SendMessageA(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
  RECT window;
  ::GetWindowRect(Handle(), &window);
  model_.onChanged = nullptr;  // the window is already where the user put it
  model_.MoveTo({window.left, window.top});
  model_.onChanged = [this] { FollowModel(); };
}

void ControlBarForm::FieldMouseDown(NumericField field, MouseButton button) {
  // The converters' frequency follows the averaging: a press there changes nothing.
  if (field == NumericField::Frequency && !model_.MenuChecked(MenuItem::SoundCard)) return;
  heldButton_ = button;
  steppedField_ = field;
  // Captured, so a release anywhere ends the stepping.
  ::SetCapture(FieldEdit(field).Handle());
  StepHeldField();
  stepTimer_.SetEnabled(true);
}

void ControlBarForm::StepHeldField() {
  if ((::GetKeyState(VirtualKeyOf(heldButton_)) & 0x8000) == 0 && stepTimer_.Enabled()) {
    StopStepping();  // released outside every field
    return;
  }
  switch (steppedField_) {
    case NumericField::Frequency:
      model_.StepFrequency(heldButton_);
      break;
    case NumericField::SampleSize:
      model_.StepSampleSize(heldButton_);
      break;
    case NumericField::Averaging:
      model_.StepAveraging(heldButton_);
      break;
  }
}

void ControlBarForm::StopStepping() {
  stepTimer_.SetEnabled(false);
  // Only the held field ever takes the capture.
  if (::GetCapture() == FieldEdit(steppedField_).Handle()) ::ReleaseCapture();
}

void ControlBarForm::ShowLiveInput() {
  const std::optional<LiveReading> reading =
      actions_.readLiveInput ? actions_.readLiveInput() : ConverterLiveReading(std::nullopt);
  if (!reading) return;
  liveValueField_.SetTextColor(reading->alarm ? clRed : clGreen);
  liveValueField_.SetText(reading->text);
}

void ControlBarForm::StartRun() {
  if (settingsSaved_) return;  // the program is closing or the session ends: no run any more
  if (actions_.start) actions_.start();
}

void ControlBarForm::ShowBusy(bool busy) {
  startButton_.SetCaption(busy ? "Record" : "START");
  startButton_.SetFontColor(busy ? clRed : clLime);
  win::SetBusyCursor(busy);  // over every window of the program until the run ends
  ::UpdateWindow(startButton_.Handle());
}

void ControlBarForm::HideBar() {
  // Only the icon brings a hidden bar back.
  if (!tray_.Added()) {
    messages_.Show(barCannotHide);
    return;
  }
  ::ShowWindow(Handle(), SW_HIDE);
}

void ControlBarForm::RestoreFromTray() {
  ::ShowWindow(Handle(), SW_SHOW);
  ::SetForegroundWindow(Handle());
}

void ControlBarForm::ExitProgram() { Close(); }

void ControlBarForm::ShowHistory() {
  // The History window: the menu must not pop up from the notification area meanwhile.
  menuAutoPopup_ = false;
  if (actions_.history) actions_.history();
  menuAutoPopup_ = true;
}

void ControlBarForm::PopupMenuAtCursor() {
  POINT cursor;
  ::GetCursorPos(&cursor);
  // Built as it opens, so it lists the recording devices present now.
  BarMenuActions actions = menuActions_;
  if (actions_.recordingDevices) actions.recordingDevices = actions_.recordingDevices();
  win::PopupMenu menu(BarMenuEntries(model_, actions));
  menu.Popup(Handle(), cursor);
}

bool ControlBarForm::OnCloseQuery() {
  // A close that comes again while the farewell shows (a run's and a sequence's both) is the one under way.
  if (closeAccepted_) return false;
  // A close during a run or a driver sequence comes again once it has ended; only then is it accepted.
  if (actions_.deferClose && actions_.deferClose()) return false;
  SaveSettingsOnce(messages_);  // it reports its own failure
  closeAccepted_ = true;
  return true;
}

void ControlBarForm::SaveSettingsOnce(MessageBoxes& messages) {
  // A second save (a log-off during the farewell) would make Sondral.bak a copy of Sondral.cfg.
  if (settingsSaved_) return;
  settingsSaved_ = true;
  RECT window;
  ::GetWindowRect(Handle(), &window);
  model_.onChanged = nullptr;
  model_.MoveTo({window.left, window.top});
  FillRecord(model_, values_.horizontalLayout, values_.settings);
  FillIni(model_, values_.ini);
  (void)SaveSettingsFiles(files_, values_.paths, values_.settings, values_.iniText, values_.ini, messages);
}

void ControlBarForm::OnEndSession() {
  // The system ends the process after this answer: the settings first, no farewell, and no box that nobody could
  // answer.
  DebugOutputMessages quiet;
  SaveSettingsOnce(quiet);
  if (actions_.sessionEnding) actions_.sessionEnding();
}

void ControlBarForm::OnClose() {
  ::ShowWindow(Handle(), SW_HIDE);
  if (actions_.farewell) actions_.farewell();
}

void ControlBarForm::OnDestroy() {
  stepTimer_.SetEnabled(false);
  liveInputTimer_.SetEnabled(false);
  ::PostQuitMessage(0);
}

LRESULT ControlBarForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (tray_.HandleMessage(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_MOUSEMOVE:
      BringForward();
      break;
    case WM_QUERYENDSESSION:
      return TRUE;  // the settings are written at WM_ENDSESSION; nothing here needs the user
    case WM_DROPFILES: {
      const std::vector<std::string> paths = win::TakeDroppedFiles(reinterpret_cast<HDROP>(wParam));
      if (actions_.viewFiles) actions_.viewFiles(paths);
      return 0;
    }
    case WM_ENDSESSION:
      if (wParam) OnEndSession();  // FALSE: another program refused, and the session goes on
      return 0;
    default:
      break;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void ControlBarForm::OnPaint(HDC dc) {
  // The client area with a raised bevel two pixels wide, in the highlight and shadow colours (the inner
  // edge's pair; the outer edge's would be the 3-D light and dark shadow).
  RECT client;
  ::GetClientRect(Handle(), &client);
  ::SetBkColor(dc, clSilver);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
  ::InflateRect(&client, -1, -1);
  ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace sondral
