#pragma once
// The farewell splash: a scalloped picture window shown while the program ends; it closes after 10 s or at
// the first mouse movement over it.
#include <vector>

#include "platform/message_boxes.h"
#include "ui/lobed_outline.h"
#include "wingui/application.h"
#include "wingui/child_window.h"
#include "wingui/form.h"
#include "wingui/timer.h"

namespace sondral {

// Image1: the banner picture, drawn by the program itself.
class FarewellPicture : public win::ChildWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area
  };
  [[nodiscard]] bool Create(const CreateArgs& args);

 protected:
  void OnPaint(HDC dc) override;
};

class FarewellForm : public win::Form {
 public:
  // `messages` tells the user when the outline's points cannot be allocated.
  FarewellForm(win::Application& application, MessageBoxes& messages);
  // Creates the window, shows it modally and returns when it has closed; false when it could not be made.
  [[nodiscard]] bool ShowModal();

 protected:
  bool OnCreate() override;
  void OnPaint(HDC dc) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void EndFarewell();  // Timer1Timer
  void FormMouseMove();
  void BuildOutlineOnce();

  win::Application& application_;
  MessageBoxes& messages_;
  FarewellPicture picture_;
  win::Timer endTimer_;
  std::vector<OutlinePoint> outlinePoints_;  // built at the first paint, kept until the window goes
  bool outlineTried_ = false;
  bool closing_ = false;
  POINT cursorAtStart_{};  // a window shown under a resting pointer gets a move message: not a movement
};

}  // namespace sondral
