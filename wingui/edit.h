#pragma once
// A single-line edit field with its own text colour, a change event and the child mouse events.
#include <string>

#include "platform/win/unique_handle.h"
#include "wingui/child_window.h"

namespace sondral::win {

class Edit : public ChildWindow {
 public:
  // What an edit takes only at its creation.
  struct CreateArgs {
    HWND parent = nullptr;
    RECT bounds{};           // in the parent's client area
    bool readOnly = false;   // shows a text the user cannot change
    bool tabStop = true;     // Tab moves the focus to it
    bool multiLine = false;  // a memo: lines, both scroll bars, scrolling along with the caret
    // A Unicode window where the system has them, so text in any script shows as it is; else the usual one.
    bool unicode = false;
  };
  [[nodiscard]] bool Create(const CreateArgs& args);
  std::string Text() const;
  // Fires onChange only when the text differs, as typing does.
  void SetText(const std::string& text);
  // Text in any script: shown as it is in a Unicode edit (CreateArgs::unicode), else through the system's code page.
  void SetText(const std::wstring& text);
  void SetFont(HFONT font);
  void SetTextColor(COLORREF color);
  void SetBackground(COLORREF color);
  // The edit's own context menu is replaced by nothing (an empty menu that never pops up).
  bool suppressContextMenu = false;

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
