/*
 * Drives the cover of a push button through four states, each change going through Enter, which
 * repaints. A left press in the lid zone moves Close to Push or Open to Press. A release then
 * turns Push into Open and fires OnOpen, or turns Press back into Open and fires OnPress only if
 * the pointer is still on the button. A release in the top zone while Open, after a press outside
 * the lid zone, closes the cover and fires OnClose.
 */
#include "controls/calibrate_button_model.h"

namespace sondral {

// Sizes are decided by the width alone, so SetWidth must come before SnapSize for a new size to
// show.
void CalibrateButtonModel::SnapSize() {
  const bool small = width_ <= 25;
  width_ = small ? smallWidth : largeWidth;
  height_ = small ? smallHeight : largeHeight;
  lidSize_ = small ? smallLid : largeLid;
}

const char* CalibrateButtonModel::ImageName() const {
  // Array order follows the LidState values 0..3, so the enum value indexes it directly.
  static constexpr const char* small[] = {"BITMAP_CLOSE", "BITMAP_PUSH", "BITMAP_OPEN", "BITMAP_PRESS"};
  static constexpr const char* large[] = {"BITMAP_CLOSE33", "BITMAP_PUSH33", "BITMAP_OPEN33", "BITMAP_PRESS33"};
  const auto index = static_cast<unsigned>(lidState_);
  // The small lid is 16 and the large 25, so 21 splits them.
  return lidSize_ > 21 ? large[index] : small[index];
}

void CalibrateButtonModel::Enter(LidState state) {
  lidState_ = state;
  Repaint();
}

void CalibrateButtonModel::MouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !InLidZone(x, y)) return;
  // Open is tested before closed, so one press moves at most one step.
  if (lidState_ == LidState::Open) {
    Enter(LidState::Press);
  } else if (lidState_ == LidState::Close) {
    Enter(LidState::Push);
  }
}

void CalibrateButtonModel::MouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  switch (lidState_) {
    case LidState::Push:
      Enter(LidState::Open);
      if (OnOpen) OnOpen(*this);
      return;
    case LidState::Open:
      if (!InTopZone(x, y)) return;
      Enter(LidState::Close);
      if (OnClose) OnClose(*this);
      return;
    case LidState::Press: {
      const bool onButton = InLidZone(x, y) && x >= 0 && y <= height_;
      Enter(LidState::Open);
      if (onButton && OnPress) OnPress(*this);
      return;
    }
    case LidState::Close:
      return;
  }
}

}  // namespace sondral
