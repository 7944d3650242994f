#pragma once
// The control bar: the program's main window, borderless and always on top.
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/win/application.h"
#include "platform/win/form.h"
#include "shell/process_values.h"
#include <memory>

#include "ui/bar_acquisition.h"
#include "ui/bar_model.h"

namespace sondral {

class ControlBarForm : public win::Form {
 public:
  ControlBarForm(win::Application& application, ProcessValues& values, FileSystem& files, MessageBoxes& messages);
  [[nodiscard]] bool CreateBar();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCreate() override;       // FormCreate
  bool OnCloseQuery() override;   // FormCloseQuery
  void OnClose() override;        // FormClose
  void OnPaint(HDC dc) override;
  void OnDestroy() override;

 private:
  void BuildPaths();
  void LoadSettings();
  void FollowModel();
  void KeepReachable();
  bool InGripStrip(POINT client) const;
  void PaintStart(HDC dc);

  win::Application& application_;
  ProcessValues& values_;
  FileSystem& files_;
  MessageBoxes& messages_;
  BarModel model_;
  COLORREF gripColor_[2];  // Panel2, Panel3
  bool applyingSettings_ = false;
  std::unique_ptr<BarAcquisition> acquisition_;  // made once the settings have chosen the port set
};

}  // namespace sondral
