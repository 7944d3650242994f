#pragma once
// The covered push button as a child window, drawn from its eight images (loaded once, not on every paint).
#include <windows.h>

#include <array>

#include "controls/calibrate_button_model.h"
#include "controls/win/transparent_bitmap.h"
#include "wingui/memory_bitmap.h"
#include "wingui/painted_control.h"

namespace sondral::win {

// The eight images, by state, small set then large set; loaded from the program's resources.
class CalibrateImages {
 public:
  // False when any image is missing from the resources.
  [[nodiscard]] bool Load(HINSTANCE instance);
  const TransparentBitmap& For(const CalibrateButtonModel& state) const;

 private:
  std::array<TransparentBitmap, 8> images_;
};

// Paints the button's current image over `background` onto dc (client area of the snapped size).
void PaintCalibrateButton(HDC dc, const CalibrateButtonModel& state, const CalibrateImages& images,
                          COLORREF background);

class QuorinCalibrateButton : public CalibrateButtonModel, public PaintedControl {
 public:
  static constexpr char className[] = "TQuorinCalibrateButton";

  // `images` is shared by all buttons and must outlive them.
  explicit QuorinCalibrateButton(const CalibrateImages& images);
  struct CreateArgs {
    HWND parent = nullptr;
    // In the parent's client area; a width of 0 is largeWidth, and the height always follows the width.
    RECT bounds{};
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
  const CalibrateImages& FImages;
  MemoryBitmap FBuffer;
};

}  // namespace sondral::win
