/*
 * Wraps a system EDIT control with its own colours, margins and change event. Create builds the
 * brush before the window exists, so the first colour request already has one. The parent routes
 * EN_CHANGE to OnCommand and WM_CTLCOLOR* to OnControlColor, which applies textColor_ and
 * background_ and returns the brush.
 */
#include "wingui/edit.h"

#include <vector>

namespace sondral::win {

bool Edit::Create(const CreateArgs& args) {
  brush_.Reset(::CreateSolidBrush(background_));
  const DWORD style = ES_AUTOHSCROLL | (args.readOnly ? ES_READONLY : 0) | (args.tabStop ? WS_TABSTOP : 0) |
                      (args.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL : 0);
  if (!CreateSystemClass({.className = "EDIT",
                          .parent = args.parent,
                          .bounds = args.bounds,
                          .style = style,
                          .exStyle = WS_EX_CLIENTEDGE,
                          .unicode = args.unicode})) {
    return false;
  }
  SetNarrowMargins();
  return true;
}

void Edit::SetNarrowMargins() {
  // Narrow fields: every pixel goes to the text.
  ::SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
}

void Edit::SetFont(HFONT font) {
  ChildWindow::SetFont(font);
  SetNarrowMargins();  // a new font resets the margins to the font's own
}

std::string Edit::Text() const {
  const int length = ::GetWindowTextLengthA(Handle());
  // One more char holds the terminating null that GetWindowTextA writes; a length of 0 yields an
  // empty string.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  ::GetWindowTextA(Handle(), buffer.data(), length + 1);
  return buffer.data();
}

void Edit::SetText(const std::string& text) {
  // Comparing first means that setting the same text sends no WM_SETTEXT, and so no EN_CHANGE.
  if (Text() != text) ::SetWindowTextA(Handle(), text.c_str());
}

void Edit::SetText(const std::wstring& text) { ::SetWindowTextW(Handle(), text.c_str()); }

void Edit::SetTextColor(COLORREF color) {
  if (color == textColor_) return;
  textColor_ = color;
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Edit::SetBackground(COLORREF color) {
  background_ = color;
  // OnControlColor hands out the new brush on the repaint that InvalidateRect requests.
  brush_.Reset(::CreateSolidBrush(color));
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Edit::OnCommand(WORD notification) {
  if (notification == EN_CHANGE && onChange) onChange();
}

HBRUSH Edit::OnControlColor(HDC dc) {
  ::SetTextColor(dc, textColor_);
  ::SetBkColor(dc, background_);
  return static_cast<HBRUSH>(brush_.Get());
}

LRESULT Edit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 without the default handling keeps the edit from showing its own menu.
  if (message == WM_CONTEXTMENU && suppressContextMenu) return 0;
  return ChildWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace sondral::win
