#pragma once
// A radio button without text; the group logic lives with the caller, which checks one and unchecks the rest.
#include "platform/win/unique_handle.h"
#include "wingui/child_window.h"

namespace sondral::win {

class RadioButton : public ChildWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area
    COLORREF background = RGB(192, 192, 192);
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  void SetChecked(bool checked);
  bool Checked() const;

  std::function<void()> onClick;

  void OnCommand(WORD notification) override;
  HBRUSH OnControlColor(HDC dc) override;

 private:
  COLORREF background_ = RGB(192, 192, 192);
  GdiObject brush_;
};

}  // namespace sondral::win
