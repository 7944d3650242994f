// The application's hidden owner window is a window of ours like every other: found from its handle, of its own
// class, telling the application of the program's activation; a refused window fails Initialize.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/test_host.h"
#include "tests/fakes/window_creation_watch.h"
#include "wingui/application.h"
#include "wingui/child_window.h"
#include "wingui/form.h"

namespace sondral::win::testing {
namespace {

constexpr char applicationClass[] = "TSondralApplication";

TEST(ApplicationWindow, IsAHiddenWindowOfOursThatHearsTheActivation) {
  Application application;
  ASSERT_TRUE(application.Initialize());
  const HWND window = application.Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ClassOf(window), applicationClass);
  EXPECT_FALSE(::IsWindowVisible(window));
  EXPECT_NE(WindowBase::FromHandle(window), nullptr);
  EXPECT_EQ(Form::FromHandle(window), nullptr) << "no form";
  EXPECT_EQ(ChildWindow::FromHandle(window), nullptr) << "no control";
  application.SetTitle("Sondral");
  EXPECT_EQ(application.Title(), "Sondral");

  int activated = 0;
  int deactivated = 0;
  application.onActivate = [&] { ++activated; };
  application.onDeactivate = [&] { ++deactivated; };
  ::SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(deactivated, 0);
  ::SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(deactivated, 1);
}

TEST(ApplicationWindow, ARefusedWindowFailsInitializeAndLeavesNoWindow) {
  RefuseWindowsOfClass refusal(applicationClass);
  ASSERT_TRUE(refusal.Installed());
  Application application;
  EXPECT_FALSE(application.Initialize());
  EXPECT_EQ(refusal.seen, 1);
  EXPECT_EQ(application.Handle(), nullptr);
  EXPECT_EQ(::FindWindowA(applicationClass, nullptr), nullptr);
}

}  // namespace
}  // namespace sondral::win::testing
