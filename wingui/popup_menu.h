#pragma once
// A popup menu described as data: items with captions, radio groups, check marks, a bold default item and
// submenus. It is built afresh at each popup from the items' current state, and the chosen item's action runs.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/menu_entry.h"

namespace sondral::win {

using sondral::MenuEntry;

class PopupMenu {
 public:
  explicit PopupMenu(std::vector<MenuEntry> entries) : entries_(std::move(entries)) {}
  bool autoPopup = true;

  // Shows the menu at a screen point for `owner` and runs the chosen action; false when nothing was chosen.
  bool Popup(HWND owner, POINT screen);
  const std::vector<MenuEntry>& Entries() const { return entries_; }

 private:
  std::vector<MenuEntry> entries_;
};

}  // namespace sondral::win
