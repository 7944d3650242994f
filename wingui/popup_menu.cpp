/*
 * Builds a fresh Win32 popup menu from the MenuEntry tree at each Popup, tracks it with
 * TPM_RETURNCMD so the choice comes back as a command id, and runs that entry's action. Append
 * numbers the action items from 1 in the order it meets them, depth first through submenus, and
 * keeps pointers to them so an id maps back to its entry. MenuHandle destroys its menu unless
 * ownership was handed on.
 */
#include "wingui/popup_menu.h"

namespace sondral::win {
namespace {

class MenuHandle {
 public:
  MenuHandle() : menu_(::CreatePopupMenu()) {}
  MenuHandle(const MenuHandle&) = delete;
  MenuHandle& operator=(const MenuHandle&) = delete;
  ~MenuHandle() {
    if (menu_) ::DestroyMenu(menu_);
  }
  HMENU Get() const { return menu_; }
  // Hands the menu to a parent menu, which then destroys it along with itself.
  HMENU Release() {
    HMENU menu = menu_;
    menu_ = nullptr;
    return menu;
  }

 private:
  HMENU menu_;
};

// Appends entries; each action item gets the next command id (its index in `actions`).
void Append(HMENU menu, const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& actions) {
  for (const MenuEntry& entry : entries) {
    const std::string caption = entry.Caption();
    // An entry with an empty caption becomes a separator.
    if (caption.empty()) {
      ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT grayed = entry.enabled ? MF_ENABLED : MF_GRAYED;
    if (!entry.submenu.empty()) {
      MenuHandle sub;
      Append(sub.Get(), entry.submenu, actions);
      ::AppendMenuA(menu, MF_POPUP | MF_STRING | grayed, reinterpret_cast<UINT_PTR>(sub.Release()), caption.c_str());
      continue;
    }
    actions.push_back(&entry);
    // The entry is pushed first, so ids start at 1 and 0 stays free to mean no choice.
    const UINT id = static_cast<UINT>(actions.size());
    ::AppendMenuA(menu, MF_STRING | grayed, id, caption.c_str());
    if (entry.checked) {
      const bool checked = entry.checked();
      if (entry.radio) {
        // The caption is copied because dwTypeData takes a writable string.
        std::string text = caption;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE | MIIM_STATE;  // MIIM_FTYPE is newer than the oldest systems we run on
        info.fType = MFT_STRING | MFT_RADIOCHECK;
        info.dwTypeData = text.data();
        info.fState = (checked ? MFS_CHECKED : MFS_UNCHECKED) | (entry.enabled ? MFS_ENABLED : MFS_GRAYED);
        ::SetMenuItemInfoA(menu, id, FALSE, &info);
      } else {
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
      }
    }
    if (entry.isDefault) ::SetMenuDefaultItem(menu, id, FALSE);
  }
}

}  // namespace

bool PopupMenu::Popup(HWND owner, POINT screen) {
  MenuHandle menu;
  std::vector<const MenuEntry*> actions;
  Append(menu.Get(), entries_, actions);
  // Without the owner in the foreground the menu would not close when the user clicks elsewhere.
  ::SetForegroundWindow(owner);
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                                         screen.x, screen.y, 0, owner, nullptr));
  ::PostMessageA(owner, WM_NULL, 0, 0);
  // 0 means the menu closed without a choice.
  if (chosen == 0 || chosen > actions.size()) return false;
  if (actions[chosen - 1]->onClick) actions[chosen - 1]->onClick();
  return true;
}

}  // namespace sondral::win
