#include "viewer/quick_look_menu.h"

#include <string>

namespace sondral {

std::vector<MenuEntry> QuickLookMenuEntries(std::size_t channels, std::size_t shown,
                                            const std::function<void(std::size_t)>& choose) {
  if (channels < 2) return {};
  MenuEntry channel;
  channel.name = "channel";
  channel.caption = "Channel";
  for (std::size_t c = 0; c < channels; ++c) {
    MenuEntry item;
    item.name = "channel" + std::to_string(c + 1);
    item.caption = std::to_string(c + 1);
    item.radio = true;
    item.checked = [c, shown] { return c == shown; };
    item.onClick = [c, choose] { choose(c); };
    channel.submenu.push_back(std::move(item));
  }
  return {channel};
}

}  // namespace sondral
