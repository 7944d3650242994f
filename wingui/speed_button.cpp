/*
 * A flat button drawn by hand: a glyph and a caption centred on a background fill, shifted one
 * pixel and framed by a sunken edge while pressed. The mouse handlers keep pressed_ and the
 * capture in step and fire onClick on a release inside the button. The setters store their value
 * and invalidate, so the next OnPaint shows it.
 */
#include "wingui/speed_button.h"

#include <windowsx.h>

#include <optional>

namespace sondral::win {

bool SpeedButton::Create(const CreateArgs& args) {
  background_ = args.background;
  return CreateOwnClass("SondralSpeedButton", args.parent, args.bounds);
}

void SpeedButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  ::SetWindowTextA(Handle(), caption.c_str());  // readable by tests and accessibility tools
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedButton::SetFontColor(COLORREF color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedButton::SetButtonFont(HFONT font) {
  font_ = font;
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedButton::SetGlyph(HBITMAP glyph) {
  glyph_ = glyph;
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedButton::SetEnabled(bool enabled) {
  // Disabling the window also stops its mouse input, so a disabled button gets no presses.
  enabled_ = enabled;
  ::EnableWindow(Handle(), enabled);
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedButton::OnPaint(HDC dc) {
  RECT client;
  ::GetClientRect(Handle(), &client);
  ::SetBkColor(dc, background_);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  if (pressed_) ::DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
  const int shift = pressed_ ? 1 : 0;
  if (glyph_) {
    BITMAP info{};
    ::GetObjectA(glyph_, sizeof info, &info);
    // The glyph is made of square cells side by side: the enabled picture in the first cell, the
    // disabled one starting at x = size.
    const int size = info.bmHeight;
    const MemoryDc memory(::CreateCompatibleDC(dc));
    const SelectionGuard selected(memory.Get(), glyph_);
    // Example: a client 24 pixels wide with a 16-pixel glyph gives x = 4, or 5 while pressed.
    const int x = (client.right - size) / 2 + shift;
    const int y = (client.bottom - size) / 2 + shift;
    // The glyph's bottom-left pixel colour is transparent, as with a toolbar glyph.
    const COLORREF transparent = ::GetPixel(memory.Get(), 0, size - 1);
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        const COLORREF pixel = ::GetPixel(memory.Get(), column + (enabled_ ? 0 : size), row);
        if (pixel != transparent) ::SetPixelV(dc, x + column, y + row, pixel);
      }
    }
  }
  if (!caption_.empty()) {
    std::optional<SelectionGuard> font;
    // The font is selected only when one was set, and the guard puts the previous font back.
    if (font_) font.emplace(dc, font_);
    ::SetTextColor(dc, enabled_ ? fontColor_ : ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    RECT text = client;
    ::OffsetRect(&text, shift, shift);
    ::DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

LRESULT SpeedButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      ::SetCapture(Handle());
      ::InvalidateRect(Handle(), nullptr, FALSE);
      return ChildWindow::HandleMessage(message, wParam, lParam);
    case WM_LBUTTONUP: {
      // Kept for the click test, because pressed_ is cleared next and WM_CAPTURECHANGED from
      // ReleaseCapture clears it too.
      const bool wasPressed = pressed_;
      pressed_ = false;
      ::ReleaseCapture();
      ::InvalidateRect(Handle(), nullptr, FALSE);
      RECT client;
      ::GetClientRect(Handle(), &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const LRESULT result = ChildWindow::HandleMessage(message, wParam, lParam);
      // A click needs the press to have begun here, the button to be enabled and the release to be
      // inside it, so dragging out before releasing cancels it.
      if (wasPressed && enabled_ && ::PtInRect(&client, at) && onClick) onClick();
      return result;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the press without a click.
      pressed_ = false;
      ::InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    default:
      return ChildWindow::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sondral::win
