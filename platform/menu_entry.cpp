/*
 * Renders a MenuEntry tree as indented text, recursing into each submenu.
 */
#include "platform/menu_entry.h"

namespace sondral {

std::string DescribeMenu(const std::vector<MenuEntry>& entries, const std::string& indent) {
  std::string text;
  for (const MenuEntry& entry : entries) {
    const std::string caption = entry.Caption();
    text += indent + (caption.empty() ? "-" : caption);
    // checked is called at describe time, so the mark shows the current state.
    if (entry.checked && entry.checked()) text += " [x]";
    if (entry.isDefault) text += " (default)";
    if (!entry.enabled) text += " (disabled)";
    if (!entry.submenu.empty()) text += " >";
    text += "\n";
    // Submenu lines follow their parent's line, two spaces deeper.
    if (!entry.submenu.empty()) text += DescribeMenu(entry.submenu, indent + "  ");
  }
  return text;
}

}  // namespace sondral
