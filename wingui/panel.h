#pragma once
// A panel: a coloured child area with an optional 3-D bevel that parents other controls and routes their
// notifications back to them.
#include "wingui/child_window.h"

namespace sondral::win {

enum class Bevel { None, Raised, Lowered };

class Panel : public ChildWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area
    COLORREF color = RGB(192, 192, 192);
    Bevel outer = Bevel::None;
    int bevelWidth = 1;
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  void SetColor(COLORREF color);
  COLORREF Color() const { return color_; }

 protected:
  void OnPaint(HDC dc) override;

 private:
  COLORREF color_ = RGB(192, 192, 192);
  Bevel outer_ = Bevel::None;
  int bevelWidth_ = 1;
};

}  // namespace sondral::win
