#pragma once
// The covered push button without its window: the cover's state machine, the two sizes and the image of
// each state.
#include <functional>
#include <string>

#include "platform/mouse_button.h"

namespace sondral {

enum class LidState : unsigned char { Close = 0, Push = 1, Open = 2, Press = 3 };

class CalibrateButtonModel {
 public:
  static constexpr int smallWidth = 21;
  static constexpr int smallHeight = 25;
  static constexpr int smallLid = 16;
  static constexpr int largeWidth = 32;
  static constexpr int largeHeight = 40;
  static constexpr int largeLid = 25;

  CalibrateButtonModel() = default;
  CalibrateButtonModel(const CalibrateButtonModel&) = delete;
  CalibrateButtonModel& operator=(const CalibrateButtonModel&) = delete;
  virtual ~CalibrateButtonModel() = default;

  std::function<void(CalibrateButtonModel& sender)> OnOpen;
  std::function<void(CalibrateButtonModel& sender)> OnClose;
  std::function<void(CalibrateButtonModel& sender)> OnPress;
  std::string Hint = " Calibrate ! ";

  LidState Lid() const { return lidState_; }
  int LidSize() const { return lidSize_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { width_ = width; }
  // Painting snaps to one of the two sizes: 25 or less gives the small button.
  void SnapSize();
  // The resource name of the image for the current state and size.
  const char* ImageName() const;

  // Only the left button counts; x, y in client pixels.
  void MouseDown(MouseButton button, int x, int y);
  void MouseUp(MouseButton button, int x, int y);

 protected:
  virtual void Repaint() {}

 private:
  bool InLidZone(int x, int y) const { return x <= lidSize_ && y >= height_ - lidSize_; }
  bool InTopZone(int x, int y) const { return y >= 0 && y <= lidSize_ && x >= 0 && x <= width_; }
  void Enter(LidState state);

  LidState lidState_ = LidState::Close;
  int lidSize_ = largeLid;
  int width_ = largeWidth;
  int height_ = largeHeight;
};

}  // namespace sondral
