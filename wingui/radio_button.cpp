/*
 * Wraps a system BUTTON with BS_RADIOBUTTON, which does not check itself on a click, so onClick
 * decides; colour requests get a brush of the background colour.
 */
#include "wingui/radio_button.h"

namespace sondral::win {

bool RadioButton::Create(const CreateArgs& args) {
  background_ = args.background;
  // The brush is made before the window, so it exists for the first colour request.
  brush_.Reset(::CreateSolidBrush(background_));
  return CreateSystemClass(
      {.className = "BUTTON", .parent = args.parent, .bounds = args.bounds, .style = BS_RADIOBUTTON});
}

void RadioButton::SetChecked(bool checked) {
  ::SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool RadioButton::Checked() const { return ::SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void RadioButton::OnCommand(WORD notification) {
  if (notification == BN_CLICKED && onClick) onClick();
}

HBRUSH RadioButton::OnControlColor(HDC dc) {
  ::SetBkColor(dc, background_);
  return static_cast<HBRUSH>(brush_.Get());
}

}  // namespace sondral::win
