#pragma once
// The History window: a fixed text about the program; a click in it closes the window.
#include "platform/win/unique_handle.h"
#include "wingui/application.h"
#include "wingui/edit.h"
#include "wingui/form.h"

namespace sondral {

class HistoryForm : public win::Form {
 public:
  explicit HistoryForm(win::Application& application) : application_(application) {}
  // Creates the window, shows it modally and returns when it has closed; false when it could not be made.
  [[nodiscard]] bool ShowModal();

 protected:
  bool OnCreate() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  win::Application& application_;
  win::Edit textBox_;  // Memo1
  win::GdiObject font_;
};

}  // namespace sondral
