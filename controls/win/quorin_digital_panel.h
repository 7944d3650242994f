#pragma once
// The digital value panel as a child window: paints its state through its off-screen bitmap, turns button,
// timer and wheel messages into the model's input, and finds the pointer for the column lookup.
#include "controls/digital_panel_model.h"
#include "controls/win/digital_panel_painter.h"
#include "platform/win/unique_handle.h"
#include "wingui/memory_bitmap.h"
#include "wingui/painted_control.h"

namespace sondral::win {

class QuorinDigitalPanel : public DigitalPanelModel, public PaintedControl {
 public:
  static constexpr char className[] = "TQuorinDigitalPanel";

  QuorinDigitalPanel();
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area; a width or height of 0 keeps the model's (SetSize)
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  void SetFontColor(COLORREF color);
  // Font (published): owned by the panel; the cells are measured anew at the next paint.
  void SetFont(GdiObject font);
  HFONT Font() const { return static_cast<HFONT>(FFont.Get()); }

 protected:
  void Repaint() override { Invalidate(); }
  void TimerChanged() override;
  std::optional<int> PointerClientX() const override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint(HDC dc) override;

 private:
  void Press(TMouseButton button, LPARAM lParam);
  void Release(TMouseButton button, LPARAM lParam);

  GdiObject FFont;
  COLORREF FFontColor = RGB(0, 255, 0);
  MemoryBitmap FBuffer;
};

}  // namespace sondral::win
