// What a menu says when it is open, as DescribeMenu writes it: each mark of an entry after its caption, in one
// order, submenus indented after their parent's line.
#include "platform/menu_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace sondral {
namespace {

// A case holds one menu entry and the text DescribeMenu should give for a menu containing only it.
struct DescribeCase {
  const char* name;
  MenuEntry entry;
  const char* described;
};

// Lets gtest print the case name instead of the raw struct bytes.
void PrintTo(const DescribeCase& c, std::ostream* out) { *out << c.name; }

class DescribeOneEntry : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeOneEntry, WritesItsMarks) { EXPECT_EQ(DescribeMenu({GetParam().entry}), GetParam().described); }

// An entry without a caption is written as a separator "-". A submenu adds " >" and indents its
// entries by two spaces, and a dynamic caption replaces the fixed one. In every_mark the radio
// flag adds no text of its own.
const DescribeCase describeCases[] = {
    {"plain", {.name = "about", .caption = "About"}, "About\n"},
    {"separator", {.name = "BeforeAbout"}, "-\n"},
    {"checked", {.caption = "Test", .checked = [] { return true; }}, "Test [x]\n"},
    {"unchecked", {.caption = "Test", .checked = [] { return false; }}, "Test\n"},
    {"default", {.caption = "ReOrient", .isDefault = true}, "ReOrient (default)\n"},
    {"disabled", {.caption = "Exit", .enabled = false}, "Exit (disabled)\n"},
    {"every_mark",
     {.caption = "16 Bit", .checked = [] { return true; }, .radio = true, .isDefault = true, .enabled = false},
     "16 Bit [x] (default) (disabled)\n"},
    {"disabled_submenu",
     {.caption = "Advanced", .enabled = false, .submenu = {{.caption = "Find"}, {.caption = "Lost", .enabled = false}}},
     "Advanced (disabled) >\n  Find\n  Lost (disabled)\n"},
    {"dynamic_caption",
     {.caption = "Port", .enabled = false, .dynamicCaption = [] { return std::string("Port  378"); }},
     "Port  378 (disabled)\n"},
};

// The name generator makes each case's name part of its test name.
INSTANTIATE_TEST_SUITE_P(Entries, DescribeOneEntry, ::testing::ValuesIn(describeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry left without an enabled value still counts as enabled.
TEST(MenuEntry, IsEnabledUnlessSaidOtherwise) {
  const MenuEntry entry{.name = "about", .caption = "About"};
  EXPECT_TRUE(entry.enabled);
}

}  // namespace
}  // namespace sondral
