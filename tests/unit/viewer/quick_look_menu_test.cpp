#include "viewer/quick_look_menu.h"

#include <gtest/gtest.h>

#include <vector>

namespace sondral {
namespace {

TEST(QuickLookMenu, OneRadioItemPerChannelTheShownOneChecked) {
  std::vector<std::size_t> chosen;
  const std::vector<MenuEntry> entries = QuickLookMenuEntries(3, 1, [&](std::size_t c) { chosen.push_back(c); });
  EXPECT_EQ(DescribeMenu(entries), "Channel >\n  1\n  2 [x]\n  3\n");
  ASSERT_EQ(entries.size(), 1u);
  for (const MenuEntry& item : entries[0].submenu) {
    EXPECT_TRUE(item.radio);
    item.onClick();
  }
  EXPECT_EQ(chosen, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(QuickLookMenu, NothingToChooseInOneChannel) {
  EXPECT_TRUE(QuickLookMenuEntries(1, 0, [](std::size_t) {}).empty());
  EXPECT_TRUE(QuickLookMenuEntries(0, 0, [](std::size_t) {}).empty());
}

}  // namespace
}  // namespace sondral
