#pragma once
// The shadow-text label as a child window: draws its caption twice (shadow, then text) and sizes itself to
// include the shadow.
#include <windows.h>

#include "controls/label_model.h"
#include "platform/win/unique_handle.h"
#include "wingui/memory_bitmap.h"
#include "wingui/painted_control.h"

namespace sondral::win {

struct LabelPaint {
  const LabelModel& state;
  HFONT font;
};

// Paints the label's client area (width x height) onto dc.
void PaintLabel(HDC dc, int width, int height, const LabelPaint& paint);

// The caption with its shadow through the platform's text call; with DT_CALCRECT both calls only measure and r
// becomes the union of both rectangles. The first call's height plus the shadow size when above 0.
int DrawShadowText(HDC dc, const std::string& text, RECT& r, UINT flags, int shadowSize, COLORREF shadowColor,
                   TShadowPosition position);

class QuorinLabel : public LabelModel, public PaintedControl {
 public:
  static constexpr char className[] = "TQuorinLabel";

  QuorinLabel();
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area; an auto-sized label then takes its caption's size
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  // The font is owned by the label.
  void SetFont(GdiObject font);

 protected:
  void Repaint() override;
  TextExtent MeasureCaption(unsigned flags, int maxWidth) const override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint(HDC dc) override;

 private:
  GdiObject FFont;
  MemoryBitmap FBuffer;
};

}  // namespace sondral::win
