#pragma once
// The elliptic panel as a child window: its window region is the inscribed ellipse, it paints rings and gradient
// bevels over a plain or picture background, and it passes wheel turns to every child.
#include <windows.h>

#include "controls/elliptic_panel_model.h"
#include "platform/win/unique_handle.h"
#include "wingui/memory_bitmap.h"
#include "wingui/painted_control.h"

namespace sondral::win {

struct EllipticPaint {
  EllipticPanelModel& state;  // its gradient may be rebuilt on the way
  HBITMAP picture;            // not owned; null for none
  bool autosize;
};

// Paints the panel's client area (width x height) onto dc.
void PaintEllipticPanel(HDC dc, int width, int height, const EllipticPaint& paint);

class QuorinEllipticPanel : public EllipticPanelModel, public PaintedControl {
 public:
  static constexpr char className[] = "TQuorinEllipticPanel";

  QuorinEllipticPanel();
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area; a width or height of 0 is initialSize
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  // Copies the picture; the panel keeps its own.
  void SetPicture(HBITMAP picture);
  // The region last applied to the window (owned by the system once applied), or null.
  HRGN Region() const { return FRegion; }
  void SetElliptic();

 protected:
  void Repaint() override { Invalidate(); }
  void ApplyShape() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint(HDC dc) override;

 private:
  GdiObject FPicture;
  SIZE FPictureSize{0, 0};
  MemoryBitmap FBuffer;
  HRGN FRegion = nullptr;
  bool FShaping = false;
};

}  // namespace sondral::win
