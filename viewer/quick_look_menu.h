#pragma once
// Quick Look's right-click menu as data: for a file of more than one channel, a "Channel" submenu with one radio
// item per channel ("1", "2", ...), the one shown checked. A file of one channel has nothing to choose: no items.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/menu_entry.h"

namespace sondral {

// `choose` is called with the chosen channel, counted from 0.
[[nodiscard]] std::vector<MenuEntry> QuickLookMenuEntries(std::size_t channels, std::size_t shown,
                                                          const std::function<void(std::size_t)>& choose);

}  // namespace sondral
