#pragma once
// A child window that paints all of its client area itself (no background erase), with the helpers the display
// controls share: repaint later or now, the client rectangle.
#include <windows.h>

#include "wingui/child_window.h"

namespace sondral::win {

class PaintedControl : public ChildWindow {
 public:
  // Creates the window of our own class `className` inside `parent`; false when the system refused.
  [[nodiscard]] bool CreateControl(const char* className, HWND parent, const RECT& bounds, DWORD style = 0);
  void RepaintNow() const;
  // What shows around a control that does not cover its whole rectangle (the parent's colour).
  COLORREF Background() const { return background_; }
  void SetBackground(COLORREF color);
  // Draws the parent's picture of the area this control covers onto dc (the control's client coordinates): what
  // a transparent control shows through. Our own windows answer WM_PRINTCLIENT with their paint.
  void PaintParentBackground(HDC dc) const;

 protected:
  void OnPaint(HDC dc) override = 0;

 private:
  COLORREF background_ = ::GetSysColor(COLOR_BTNFACE);
};

}  // namespace sondral::win
