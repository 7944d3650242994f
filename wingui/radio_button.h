#pragma once
// A radio button without text; the group logic lives with the caller, which checks one and unchecks the rest.
#include "wingui/child_window.h"
#include "platform/win/unique_handle.h"

namespace sondral::win {

class RadioButton : public ChildWindow {
 public:
  [[nodiscard]] bool Create(HWND parent, const RECT& bounds, COLORREF background);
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
