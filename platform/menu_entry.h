#pragma once
// Not a seam: the menu entry type lives here because every folder that builds a menu may include only platform/.
// A menu item described as data, so a menu's content and check marks can be checked without a window. Made with
// designated initialisers (.name = ..., .radio = true), never by position: a row of bools says nothing.
#include <functional>
#include <string>
#include <vector>

namespace sondral {

struct MenuEntry {
  std::string name{};               // the item's name, for tests and lookups
  std::string caption{};            // empty: a separator
  std::function<bool()> checked{};  // nothing: no check mark
  bool radio = false;               // shown with a radio bullet
  bool isDefault = false;           // shown bold
  bool enabled = true;              // false: greyed, and a click does nothing
  std::function<void()> onClick{};
  std::vector<MenuEntry> submenu{};
  std::function<std::string()> dynamicCaption{};  // overrides caption when set
  std::string hint{};                             // kept with the item; nothing shows it

  std::string Caption() const { return dynamicCaption ? dynamicCaption() : caption; }
};

// One line per item ("-" for a separator, " [x]" when checked, " (default)", " (disabled)", " >" before a
// submenu's items), submenus indented: what a user reads when the menu is open.
std::string DescribeMenu(const std::vector<MenuEntry>& entries, const std::string& indent = "");

}  // namespace sondral
