/*
 * Builds Quick Look's right-click menus as plain MenuEntry data. Small helpers make a clickable
 * item, a separator and the fit items, and the two public functions assemble the channel submenu
 * and the waveform menu from them. Each click is bound as a lambda that captures its channel, fit
 * kind and callback by value, so an entry does not depend on the builder's arguments after the
 * builder returns.
 */
#include "viewer/quick_look_menu.h"

#include <algorithm>
#include <string>
#include <utility>

namespace sondral {
namespace {

MenuEntry Item(std::string name, std::string caption, std::function<void()> onClick) {
  MenuEntry item;
  item.name = std::move(name);
  item.caption = std::move(caption);
  item.onClick = std::move(onClick);
  return item;
}

MenuEntry Separator() {
  MenuEntry separator;
  separator.name = "separator";
  return separator;
}

MenuEntry FitItem(const FitKind& kind, std::string name, std::string caption, const FitMenuActions& actions) {
  // `actions.fit` is copied into the lambda, so the item does not depend on `actions` outliving
  // it.
  return Item(std::move(name), std::move(caption), [kind, fit = actions.fit] { fit(kind); });
}

MenuEntry PolynomialSubmenu(const FitMenuActions& actions) {
  MenuEntry polynomial;
  polynomial.name = "fitPolynomial";
  polynomial.caption = "Fit Polynomial";
  // The degrees run from minPolynomialDegree to maxPolynomialDegree inclusive; degree 3, say,
  // gives the item "fitPolynomial3" captioned "3".
  for (int degree = minPolynomialDegree; degree <= maxPolynomialDegree; ++degree) {
    const std::string number = std::to_string(degree);
    polynomial.submenu.push_back(FitItem({FitModel::Polynomial, degree}, "fitPolynomial" + number, number, actions));
  }
  return polynomial;
}

}  // namespace

std::vector<MenuEntry> QuickLookMenuEntries(std::size_t channels, std::size_t shown,
                                            const std::function<void(std::size_t)>& choose,
                                            const std::function<void()>& more) {
  // A file of one channel, or of none, gives no entries at all, so WaveformMenuEntries adds no
  // separator for them.
  if (channels < 2) return {};
  const auto channelItem = [&](std::size_t c) {
    MenuEntry item;
    item.name = "channel" + std::to_string(c + 1);
    item.caption = std::to_string(c + 1);
    item.radio = true;
    // `shown` is captured when the menu is built, so the check mark shows the channel that was
    // shown at that time.
    item.checked = [c, shown] { return c == shown; };
    item.onClick = [c, choose] { choose(c); };
    return item;
  };
  MenuEntry channel;
  channel.name = "channel";
  channel.caption = "Channel";
  // With 40 channels, items "1" to "32" are listed here; with 5 channels, all five are listed and
  // nothing follows.
  for (std::size_t c = 0; c < std::min(channels, listedChannels); ++c) channel.submenu.push_back(channelItem(c));
  if (channels > listedChannels) {
    channel.submenu.push_back(Separator());
    // The shown channel is repeated behind the separator only when it lies past the listed ones.
    // Shown 39 of 40 adds a checked item "40". The `shown < channels` test keeps an out-of-range
    // index from making an item.
    if (shown >= listedChannels && shown < channels) channel.submenu.push_back(channelItem(shown));
    channel.submenu.push_back(Item("channelMore", "More...", more));
  }
  return {channel};
}

std::vector<MenuEntry> WaveformMenuEntries(const FitMenuActions& actions, std::vector<MenuEntry> own) {
  std::vector<MenuEntry> entries{
      FitItem({FitModel::Line}, "fitLine", "Fit Line", actions),
      PolynomialSubmenu(actions),
      FitItem({FitModel::Exponential}, "fitExponential", "Fit Exponential", actions),
      FitItem({FitModel::Gaussian}, "fitGaussian", "Fit Gaussian", actions),
      FitItem({FitModel::Sine}, "fitSine", "Fit Sine", actions),
      FitItem({FitModel::DampedSine}, "fitDampedSine", "Fit Damped Sine", actions),
      Separator(),
      Item("clearFit", "Clear Fit", actions.clear),
      Item("copyFit", "Copy Fit", actions.copy),
  };
  // Without the window's own entries no trailing separator is added.
  if (own.empty()) return entries;
  entries.push_back(Separator());
  for (MenuEntry& entry : own) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace sondral
