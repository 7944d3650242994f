#pragma once
// The control bar: the program's main window, borderless and always on top, with every control of the program.
#include <array>
#include <memory>

#include "app/process_values.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/win/unique_handle.h"
#include "platform/win/win32_screens.h"
#include "ui/bar_actions.h"
#include "ui/bar_menu.h"
#include "ui/bar_model.h"
#include "wingui/application.h"
#include "wingui/edit.h"
#include "wingui/form.h"
#include "wingui/hint_window.h"
#include "wingui/panel.h"
#include "wingui/popup_menu.h"
#include "wingui/radio_button.h"
#include "wingui/speed_button.h"
#include "wingui/timer.h"
#include "wingui/tray_icon.h"

namespace sondral {

class ControlBarForm : public win::Form {
 public:
  // Whole: the bar builds the paths, loads and saves the settings record and holds the model that sets the rest.
  ControlBarForm(win::Application& application, ProcessValues& values, FileSystem& files, MessageBoxes& messages,
                 BarActions actions);
  ~ControlBarForm() override;
  // False when the window or one of its controls could not be made (then no window is left).
  [[nodiscard]] bool CreateBar();
  BarModel& Model() { return model_; }

  // What the bar's controls, menu and tray icon do.
  void SwitchLayout();     // Panel2DblClick, the menu's ReOrient
  void StartRun();         // START_SpeedButton5Click, also Space
  void HideBar();          // SpeedButton7Click
  void RestoreFromTray();  // RxTrayIcon1Click
  void ExitProgram();      // ExitClick
  void ShowHistory();      // AboutClick, the menu's About
  void ShowLiveInput();    // Timer4Timer
  void ResetSampleSize();  // Panel4DblClick

  // The START button's look while a run is busy ("Record", red) or idle ("START", lime).
  void ShowBusy(bool busy);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCreate() override;       // FormCreate
  bool OnCloseQuery() override;   // FormCloseQuery
  void OnClose() override;        // FormClose
  void OnPaint(HDC dc) override;  // Panel1
  void OnDestroy() override;

 private:
  [[nodiscard]] bool CreateControls();
  [[nodiscard]] bool CreateValueBlock();
  [[nodiscard]] bool CreateAnalysisBlock();
  [[nodiscard]] bool CreateCommandBlock();
  void InstallApplicationHooks();
  void BuildPaths();
  void LoadSettings();
  void FollowModel();
  void KeepReachable();
  void PlacePanels();
  void BringForward();
  win::Edit& FieldEdit(NumericField field);
  void GripMouseDown(MouseButton button);
  void FieldMouseDown(NumericField field, MouseButton button);
  void StopStepping();
  void StepHeldField();  // Timer1Timer
  void PopupMenuAtCursor();
  // Writes the settings record and Sondral.ini as the bar stands, once in the program's life (the close and the
  // log-off both come here); failures are told through `messages`.
  void SaveSettingsOnce(MessageBoxes& messages);
  void OnEndSession();  // the session ends: the record is written at once

  win::Application& application_;
  ProcessValues& values_;
  FileSystem& files_;
  MessageBoxes& messages_;
  Win32Screens screens_;
  BarActions actions_;
  BarModel model_;
  bool applyingSettings_ = false;
  bool settingsSaved_ = false;  // also: no run any more
  bool closeAccepted_ = false;  // the farewell shows, then the bar goes

  win::GdiObject sansFont_, arialFont_, courierBoldFont_, startFont_;
  win::GdiObject aboutGlyph_, hideGlyph_, exitGlyph_;
  win::Panel leftGrip_, rightGrip_, valuePanel_, analysisPanel_, commandPanel_;
  win::Edit frequencyField_, sampleSizeField_, averagingField_;  // Edit1, Edit2, Edit3
  win::Edit liveValueField_;                                     // Edit4
  std::array<win::RadioButton, analysisModeCount> modeRadios_;
  std::array<win::SpeedButton, analysisModeCount> viewButtons_;
  win::SpeedButton aboutButton_, hideButton_, exitButton_, startButton_;
  BarMenuActions menuActions_;  // the recording devices are taken each time the menu opens
  bool menuAutoPopup_ = true;   // false while the History window shows: a right click pops no menu
  win::Timer stepTimer_, liveInputTimer_;
  win::TrayIcon tray_;
  win::HintWindow hint_;
  NumericField steppedField_ = NumericField::SampleSize;
  MouseButton heldButton_ = MouseButton::Left;
};

}  // namespace sondral
