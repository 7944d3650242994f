#pragma once
// Quick Look's right-click menus as data.
// - The channel entries: for a file of more than one channel, a "Channel" submenu with one radio item per channel
//   ("1", "2", ...), the one shown checked. A file of one channel has nothing to choose: no items. Beyond 32
//   channels the submenu lists the first 32, then behind a separator the one shown if it is not among them, and
//   "More...", which lets the user type the channel's number (channel_entry.h): a menu of thousands of items
//   would reach past the screen and take seconds to make.
// - The waveform's menu: the fits of the shown range ("Fit Line", "Fit Polynomial" with degrees 2 to 6,
//   "Fit Exponential", "Fit Gaussian", "Fit Sine", "Fit Damped Sine"), a separator, "Clear Fit" and "Copy Fit";
//   then the window's own entries behind a separator. This order stays, whatever comes after.
#include <cstddef>
#include <functional>
#include <vector>

#include "fitting/fit_model.h"
#include "platform/menu_entry.h"

namespace sondral {

inline constexpr std::size_t listedChannels = 32;

// `choose` is called with the chosen channel, counted from 0; `more` for "More...".
[[nodiscard]] std::vector<MenuEntry> QuickLookMenuEntries(std::size_t channels, std::size_t shown,
                                                          const std::function<void(std::size_t)>& choose,
                                                          const std::function<void()>& more);

struct FitMenuActions {
  std::function<void(const FitKind&)> fit;
  std::function<void()> clear;
  std::function<void()> copy;
};

// The fit entries, then `own` (the channel entries, say) behind a separator when there are any.
[[nodiscard]] std::vector<MenuEntry> WaveformMenuEntries(const FitMenuActions& actions, std::vector<MenuEntry> own);

}  // namespace sondral
