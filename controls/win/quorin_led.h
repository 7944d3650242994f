#pragma once
// The LED lamp as a child window: a disc in its colour or its dark shade, a rim and a light reflex; a click
// toggles it, a wheel message raises its scroll event.
#include <windows.h>

#include "controls/led_model.h"
#include "wingui/memory_bitmap.h"
#include "wingui/painted_control.h"

namespace sondral::win {

// Paints the lamp in a client area of width x height onto dc, over `background` (what the parent shows).
void PaintLed(HDC dc, int width, int height, const LedModel& state, COLORREF background);

class QuorinLED : public LedModel, public PaintedControl {
 public:
  static constexpr char className[] = "TQuorinLED";

  QuorinLED();
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area; a width or height of 0 is initialSize
  };
  [[nodiscard]] bool Create(const CreateArgs& args);

 public:
  // The published Hint, as it stands when the hint shows.
  const std::string& HintText() const override { return Hint; }

 protected:
  void Repaint() override { RepaintNow(); }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint(HDC dc) override;

 private:
  MemoryBitmap FBuffer;
  bool FPressed = false;
};

}  // namespace sondral::win
