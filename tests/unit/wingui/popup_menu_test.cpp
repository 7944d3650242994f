// A popup menu shows its entries' state: a disabled entry is greyed (a plain item, a radio item, a submenu) and
// choosing it runs nothing; the same menu enabled runs the chosen item's click.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/test_host.h"
#include "wingui/form.h"
#include "wingui/popup_menu.h"

namespace sondral::win::testing {
namespace {

constexpr UINT_PTR watchdogTimer = 1;
constexpr UINT watchdogMs = 5000;

// The owner of the popup hears it open: it reads the items' state and picks the first item with the keyboard (the
// open menu takes every key of the thread); a menu still open once the keys are used is closed with Escape. A child
// of the host: top-level windows cost seconds each under Wine.
class MenuOwner : public Form {
 public:
  [[nodiscard]] bool Create() {
    return Form::Create({.className = "SondralMenuOwnerTest",
                         .style = WS_CHILD | WS_VISIBLE,
                         .bounds = RectAt(0, 0, 50, 50),
                         .owner = Host().Handle()});
  }
  std::vector<UINT> states;  // of the popup's items, by position, as it opened

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_INITMENUPOPUP:
        if (!states.empty()) break;  // a submenu
        for (int i = 0; i < ::GetMenuItemCount(reinterpret_cast<HMENU>(wParam)); ++i) {
          states.push_back(::GetMenuState(reinterpret_cast<HMENU>(wParam), static_cast<UINT>(i), MF_BYPOSITION));
        }
        for (WPARAM key : {VK_DOWN, VK_RETURN}) ::PostMessageA(Handle(), WM_KEYDOWN, key, 0);
        ::SetTimer(Handle(), watchdogTimer, watchdogMs, nullptr);  // a menu no key closes still ends
        break;
      case WM_ENTERIDLE:  // the menu is open and has used every key so far
        ::PostMessageA(Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        break;
      case WM_TIMER:
        if (wParam != watchdogTimer) break;
        ::KillTimer(Handle(), watchdogTimer);
        ::EndMenu();
        return 0;
      default:
        break;
    }
    return Form::HandleMessage(message, wParam, lParam);
  }
};

struct EnabledCase {
  const char* name;
  bool enabled;
};

void PrintTo(const EnabledCase& c, std::ostream* out) { *out << c.name; }

class PopupMenuState : public ::testing::TestWithParam<EnabledCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Host().created);
    ASSERT_TRUE(owner.Create());
  }
  void TearDown() override {
    ::KillTimer(owner.Handle(), watchdogTimer);
    PumpFor(50);  // the keys the menu left
  }
  MenuOwner owner;
};

TEST_P(PopupMenuState, ADisabledEntryIsGreyedAndItsClickDoesNotRun) {
  const bool enabled = GetParam().enabled;
  int firstClicks = 0;
  int otherClicks = 0;
  PopupMenu menu({
      {.name = "first", .caption = "First", .enabled = enabled, .onClick = [&] { ++firstClicks; }},
      {.name = "radio",
       .caption = "Radio",
       .checked = [] { return true; },
       .radio = true,
       .enabled = enabled,
       .onClick = [&] { ++otherClicks; }},
      {.name = "sub",
       .caption = "Sub",
       .enabled = enabled,
       .submenu = {{.name = "inner", .caption = "Inner", .onClick = [&] { ++otherClicks; }}}},
  });
  const bool chosen = menu.Popup(owner.Handle(), {60, 60});

  ASSERT_EQ(owner.states.size(), 3u) << "the popup opened";
  for (std::size_t i = 0; i < owner.states.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((owner.states[i] & MF_GRAYED) != 0, !enabled);
  }
  EXPECT_NE(owner.states[1] & MF_CHECKED, 0u) << "a greyed radio item keeps its bullet";
  EXPECT_EQ(chosen, enabled);
  EXPECT_EQ(firstClicks, enabled ? 1 : 0);
  EXPECT_EQ(otherClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, PopupMenuState,
                         ::testing::Values(EnabledCase{"enabled", true}, EnabledCase{"disabled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sondral::win::testing
