#pragma once
// A flat button that shows a caption or a glyph (normal and disabled images side by side in one bitmap),
// sinks while pressed and clicks on release inside.
#include <string>

#include "platform/win/unique_handle.h"
#include "wingui/child_window.h"

namespace sondral::win {

class SpeedButton : public ChildWindow {
 public:
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};  // in the parent's client area
    COLORREF background = RGB(192, 192, 192);
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetFontColor(COLORREF color);
  COLORREF FontColor() const { return fontColor_; }
  void SetButtonFont(HFONT font);  // not owned
  // Not owned; width = 2 x height: the normal image, then the disabled one.
  void SetGlyph(HBITMAP glyph);
  void SetEnabled(bool enabled);

  std::function<void()> onClick;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint(HDC dc) override;

 private:
  std::string caption_;
  COLORREF background_ = RGB(192, 192, 192);
  COLORREF fontColor_ = RGB(0, 0, 0);
  HFONT font_ = nullptr;
  HBITMAP glyph_ = nullptr;
  bool pressed_ = false;
  bool enabled_ = true;
};

}  // namespace sondral::win
