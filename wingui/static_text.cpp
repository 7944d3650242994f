/*
 * Wraps the system STATIC control: Create chooses the alignment and the default GUI font, Text
 * reads the window text back, and SetText writes it only when it differs.
 */
#include "wingui/static_text.h"

#include <vector>

namespace sondral::win {

bool StaticText::Create(const CreateArgs& args) {
  // SS_NOPREFIX shows an ampersand as itself instead of underlining the letter after it.
  const DWORD style = SS_NOPREFIX | (args.alignRight ? SS_RIGHT : SS_LEFT);
  if (!CreateSystemClass({.className = "STATIC", .parent = args.parent, .bounds = args.bounds, .style = style})) {
    return false;
  }
  SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  return true;
}

std::string StaticText::Text() const {
  const int length = ::GetWindowTextLengthA(Handle());
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  ::GetWindowTextA(Handle(), buffer.data(), length + 1);
  return std::string(buffer.data());
}

void StaticText::SetText(const std::string& text) {
  if (Text() != text) ::SetWindowTextA(Handle(), text.c_str());
}

}  // namespace sondral::win
