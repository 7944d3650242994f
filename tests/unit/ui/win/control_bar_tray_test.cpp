// Only its icon in the notification area brings a hidden bar back: a bar whose icon the shell refused says so and
// stays shown instead of hiding.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/constants.h"
#include "app/process_values.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/window_creation_watch.h"
#include "ui/win/control_bar_form.h"
#include "wingui/application.h"
#include "wingui/tray_icon.h"

namespace sondral::testing {
namespace {

TEST(ControlBarTray, ABarWhoseIconWasRefusedSaysSoAndDoesNotHide) {
  win::Application application;
  ASSERT_TRUE(application.Initialize());
  ProcessValues values;
  FakeFileSystem files;
  RecordingMessageBoxes messages;
  // The shell refuses a second icon of one window: one added for the bar's window as it is made takes its place.
  win::TrayIcon taken;
  bool takenAdded = false;
  ControlBarForm bar(application, values, files, messages, BarActions{});
  {
    win::testing::WindowCreationWatch watch(barWindowClass, [&](HWND window) {
      takenAdded = taken.Create({.window = window, .callbackMessage = WM_APP + 9});
      return false;
    });
    ASSERT_TRUE(bar.CreateBar());
  }
  ASSERT_TRUE(takenAdded) << "the shell takes icons at all";
  ::ShowWindow(bar.Handle(), SW_SHOW);
  messages.shown.clear();  // what the start had to say is not under test

  bar.HideBar();
  EXPECT_TRUE(::IsWindowVisible(bar.Handle()));
  EXPECT_EQ(messages.shown, std::vector<std::string>{barCannotHide});
}

}  // namespace
}  // namespace sondral::testing
