// The notification-area icon: added for a window of the program, refused for a window that is gone, and its
// clicks reach the handlers through the window's messages.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/fakes/test_host.h"
#include "wingui/tray_icon.h"

namespace sondral::win::testing {
namespace {

constexpr UINT trayMessage = WM_APP + 7;

HWND GoneTopLevelWindow() {
  const HWND window =
      ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ::DestroyWindow(window);
  return window;
}

TrayIcon::CreateArgs IconFor(HWND window) {
  return {.window = window,
          .callbackMessage = trayMessage,
          .icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)),
          .tip = "Sondral"};
}

TEST(TrayIcon, IsAddedForAWindowOfTheProgram) {
  ASSERT_TRUE(Host().created);
  TrayIcon icon;
  EXPECT_TRUE(icon.Create(IconFor(Host().Handle())));
  EXPECT_TRUE(icon.Added());
}

TEST(TrayIcon, IsRefusedForAWindowThatIsGone) {
  TrayIcon icon;
  EXPECT_FALSE(icon.Create(IconFor(GoneTopLevelWindow())));
  EXPECT_FALSE(icon.Added());
}

TEST(TrayIcon, ASecondIconOfTheSameWindowIsRefused) {
  ASSERT_TRUE(Host().created);
  TrayIcon first;
  ASSERT_TRUE(first.Create(IconFor(Host().Handle())));
  TrayIcon second;
  EXPECT_FALSE(second.Create(IconFor(Host().Handle())));
}

}  // namespace
}  // namespace sondral::win::testing
