#pragma once
// A single-line edit field with its own text colour, a change event and the child mouse events.
#include <string>

#include "platform/win/child_window.h"
#include "platform/win/unique_handle.h"

namespace sondral::win {

class Edit : public ChildWindow {
 public:
  // `extraStyle`: ES_MULTILINE, scroll bars and the like, which an edit takes only at creation.
  [[nodiscard]] bool Create(HWND parent, const RECT& bounds, bool readOnly, bool tabStop = true, DWORD extraStyle = 0);
  std::string Text() const;
  // Fires onChange only when the text differs, as typing does.
  void SetText(const std::string& text);
  // Text in any script: shown as it is in a Unicode edit (see `unicode`), else through the system's code page.
  void SetText(const std::wstring& text);
  void SetFont(HFONT font) override;
  void SetTextColor(COLORREF color);
  void SetBackground(COLORREF color);
  // The edit's own context menu is replaced by nothing (an empty menu that never pops up).
  bool suppressContextMenu = false;
  // Set before Create: a Unicode window where the system has them.
  bool unicode = false;

  std::function<void()> onChange;

  void OnCommand(WORD notification) override;
  HBRUSH OnControlColor(HDC dc) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SetNarrowMargins();
  COLORREF textColor_ = RGB(0, 0, 0);
  COLORREF background_ = RGB(255, 255, 255);
  GdiObject brush_;
};

}  // namespace sondral::win
