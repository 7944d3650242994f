// The farewell's picture: made at its place on its parent, refused on a parent that is gone; a picture that cannot
// be made fails the farewell, which then leaves no window (its caller tells the user).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/test_host.h"
#include "tests/fakes/window_creation_watch.h"
#include "ui/win/farewell_form.h"
#include "wingui/application.h"

namespace sondral::win::testing {
namespace {

constexpr char pictureClass[] = "SondralFarewellPicture";

RECT ParentBounds(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(FarewellPicture, IsMadeAtItsPlaceOnItsParent) {
  ASSERT_TRUE(Host().created);
  FarewellPicture picture;
  ASSERT_TRUE(picture.Create({.parent = Host().Handle(), .bounds = RectAt(30, 50, 262, 83)}));
  EXPECT_EQ(ClassOf(picture.Handle()), pictureClass);
  const RECT r = ParentBounds(picture.Handle());
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 30 + 262);
  EXPECT_EQ(r.bottom, 50 + 83);
  EXPECT_EQ(ChildWindow::FromHandle(picture.Handle()), &picture);
}

TEST(FarewellPicture, OnAParentThatIsGoneItsCreateFailsAndLeavesNoWindow) {
  FarewellPicture picture;
  EXPECT_FALSE(picture.Create({.parent = GoneWindow(), .bounds = RectAt(30, 50, 262, 83)}));
  EXPECT_EQ(picture.Handle(), nullptr);
}

TEST(FarewellForm, APictureThatCannotBeMadeFailsTheFarewellAndLeavesNoWindow) {
  Application application;
  ASSERT_TRUE(application.Initialize());
  sondral::testing::RecordingMessageBoxes messages;
  RefuseWindowsOfClass refusal(pictureClass);
  ASSERT_TRUE(refusal.Installed());
  FarewellForm farewell(application, messages);
  EXPECT_FALSE(farewell.ShowModal());
  EXPECT_EQ(refusal.seen, 1);
  EXPECT_EQ(farewell.Handle(), nullptr);
  EXPECT_EQ(::FindWindowA("TForm5", "GAMEOVER"), nullptr);
  EXPECT_TRUE(messages.shown.empty()) << "telling is the caller's";
}

}  // namespace
}  // namespace sondral::win::testing
