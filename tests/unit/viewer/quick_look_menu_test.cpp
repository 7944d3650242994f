/*
 * Checks the quick-look menus. QuickLookMenuEntries builds the Channel submenu, and
 * WaveformMenuEntries puts the fit, clear and copy items ahead of it. Captions are compared
 * through DescribeMenu, then items are clicked to see which callback each one reaches. Channel
 * captions count from 1, but the channel callbacks receive indexes counting from 0.
 */
#include "viewer/quick_look_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondral {
namespace {

TEST(QuickLookMenu, OneRadioItemPerChannelTheShownOneChecked) {
  std::vector<std::size_t> chosen;
  // The arguments are three channels with index 1 shown, then the choice callback and an empty
  // "More..." callback; index 1 appears as "2 [x]".
  const std::vector<MenuEntry> entries = QuickLookMenuEntries(
      3, 1, [&](std::size_t c) { chosen.push_back(c); }, [] {});
  EXPECT_EQ(DescribeMenu(entries), "Channel >\n  1\n  2 [x]\n  3\n");
  ASSERT_EQ(entries.size(), 1u);
  for (const MenuEntry& item : entries[0].submenu) {
    EXPECT_TRUE(item.radio);
    item.onClick();
  }
  // Clicking the three radio items in order passes 0, 1 and 2.
  EXPECT_EQ(chosen, (std::vector<std::size_t>{0, 1, 2}));
}

// The menu's channel items as DescribeMenu shows them, the first 32 and what follows them.
std::string ListedChannels(std::size_t shown) {
  // Checks a caption only when c equals shown + 1. Any shown value of 32 or more, such as 300 or
  // 65535, leaves all 32 unchecked, which is what a shown channel beyond the first 32 needs. The
  // list ends with the separator line.
  std::string text = "Channel >\n";
  for (std::size_t c = 1; c <= 32; ++c) text += "  " + std::to_string(c) + (c == shown + 1 ? " [x]" : "") + "\n";
  return text + "  -\n";
}

struct ManyChannelsCase {
  const char* name;
  std::size_t channels;
  std::size_t shown;
  std::string menu;
};

void PrintTo(const ManyChannelsCase& c, std::ostream* out) { *out << c.name; }

class ManyChannelsMenu : public ::testing::TestWithParam<ManyChannelsCase> {};

// Any number of channels gives a menu of at most 35 items; the shown channel is always in it, checked.
TEST_P(ManyChannelsMenu, ListsTheFirst32TheShownOneAndMore) {
  const ManyChannelsCase& c = GetParam();
  std::vector<std::size_t> chosen;
  int more = 0;
  // The last argument counts clicks on the "More..." item.
  const std::vector<MenuEntry> entries = QuickLookMenuEntries(
      c.channels, c.shown, [&](std::size_t channel) { chosen.push_back(channel); }, [&] { ++more; });
  EXPECT_EQ(DescribeMenu(entries), c.menu);
  ASSERT_EQ(entries.size(), 1u);
  const std::vector<MenuEntry>& items = entries[0].submenu;
  // The last item is "More...". In the loop below, only radio items are clicked, which skips the
  // separator and "More...".
  items.back().onClick();
  EXPECT_EQ(more, 1);
  for (const MenuEntry& item : items) {
    if (item.radio) item.onClick();
  }
  std::vector<std::size_t> expected;
  for (std::size_t channel = 0; channel < 32; ++channel) expected.push_back(channel);
  // A shown channel of 32 or more is the one radio item after the separator. For example, 300
  // channels with 249 shown give 0 to 31, then 249.
  if (c.shown >= 32) expected.push_back(c.shown);
  EXPECT_EQ(chosen, expected);
}

// With the shown channel beyond 32, the menu holds 32 channels, a separator, the shown channel and
// "More..." — 35 items at most. 65535 channels with the last one shown gives "65535 [x]".
INSTANTIATE_TEST_SUITE_P(
    Cases, ManyChannelsMenu,
    ::testing::Values(ManyChannelsCase{"ThirtyThreeFirstShown", 33, 0, ListedChannels(0) + "  More...\n"},
                      ManyChannelsCase{"ThreeHundredShownAmongTheFirst", 300, 31, ListedChannels(31) + "  More...\n"},
                      ManyChannelsCase{"ThreeHundredShownBeyond", 300, 249,
                                       ListedChannels(300) + "  250 [x]\n  More...\n"},
                      ManyChannelsCase{"MostAFileCanHaveLastShown", 65535, 65534,
                                       ListedChannels(65535) + "  65535 [x]\n  More...\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly 32 channels need neither a separator nor "More...", so the last item is channel 32.
TEST(QuickLookMenu, ThirtyTwoChannelsAreAllListedWithoutMore) {
  const std::vector<MenuEntry> entries = QuickLookMenuEntries(
      32, 0, [](std::size_t) {}, [] {});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].submenu.size(), 32u);
  EXPECT_EQ(entries[0].submenu.back().caption, "32");
}

// A file with one channel, or none, gets no channel entries at all.
TEST(QuickLookMenu, NothingToChooseInOneChannel) {
  EXPECT_TRUE(QuickLookMenuEntries(
                  1, 0, [](std::size_t) {}, [] {})
                  .empty());
  EXPECT_TRUE(QuickLookMenuEntries(
                  0, 0, [](std::size_t) {}, [] {})
                  .empty());
}

// What each fit item chose, as "Line", "Polynomial 3", ...; "clear" and "copy" for the other two.
struct ChosenActions {
  std::vector<std::string> chosen;
  // Returns the fit, clear and copy callbacks in that order. They capture this, so the record must
  // outlive every click.
  FitMenuActions Actions() {
    return {[this](const FitKind& kind) { chosen.push_back(FitModelName(kind)); },
            [this] { chosen.push_back("clear"); }, [this] { chosen.push_back("copy"); }};
  }
};

// Every item with an action, depth first, clicked in menu order.
void ClickAll(const std::vector<MenuEntry>& entries) {
  // Clicks an entry before its submenu and skips entries without an action, such as separators and
  // submenu headers.
  for (const MenuEntry& entry : entries) {
    if (entry.onClick) entry.onClick();
    ClickAll(entry.submenu);
  }
}

TEST(WaveformMenu, FitsThenClearAndCopyThenTheChannelsBehindASeparator) {
  ChosenActions record;
  std::vector<std::size_t> channels;
  const std::vector<MenuEntry> entries =
      WaveformMenuEntries(record.Actions(), QuickLookMenuEntries(
                                                2, 0, [&](std::size_t c) { channels.push_back(c); }, [] {}));
  // The Polynomial submenu offers degrees 2 to 6, and separators split the fits, the clear and
  // copy pair, and the channels.
  EXPECT_EQ(DescribeMenu(entries),
            "Fit Line\n"
            "Fit Polynomial >\n  2\n  3\n  4\n  5\n  6\n"
            "Fit Exponential\nFit Gaussian\nFit Sine\nFit Damped Sine\n"
            "-\n"
            "Clear Fit\nCopy Fit\n"
            "-\n"
            "Channel >\n  1 [x]\n  2\n");
  ClickAll(entries);
  EXPECT_EQ(record.chosen, (std::vector<std::string>{"Line", "Polynomial 2", "Polynomial 3", "Polynomial 4",
                                                     "Polynomial 5", "Polynomial 6", "Exponential", "Gaussian", "Sine",
                                                     "Damped Sine", "clear", "copy"}));
  EXPECT_EQ(channels, (std::vector<std::size_t>{0, 1}));
}

TEST(WaveformMenu, OneChannelEndsWithCopyFit) {
  ChosenActions record;
  const std::vector<MenuEntry> entries = WaveformMenuEntries(record.Actions(), QuickLookMenuEntries(
                                                                                   1, 0, [](std::size_t) {}, [] {}));
  // One channel gives no channel entries, so no trailing separator either: 6 fit items, a
  // separator, Clear Fit and Copy Fit make 9.
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries.back().Caption(), "Copy Fit");
  EXPECT_TRUE(entries[6].Caption().empty()) << "a separator before Clear Fit";
  // The separator has an empty caption and no action.
  EXPECT_FALSE(entries[6].onClick);
}

}  // namespace
}  // namespace sondral
