/*
 * Window tests for the custom controls, each created as a child of the shared test host. They
 * cover the elliptic panel's region, reshaping, autosize and wheel forwarding, the LED's click,
 * the label's autosize with a shadow, and the calibrate button's lid clicks and its snap to size.
 * Messages are sent with SendMessageA, so each handler runs before the call returns and the checks
 * can follow at once.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/win/quorin_calibrate_button.h"
#include "controls/win/quorin_elliptic_panel.h"
#include "controls/win/quorin_label.h"
#include "controls/win/quorin_led.h"
#include "test_host.h"

namespace sondral::win::testing {
namespace {

// Maps both corners of the screen rectangle in one call, treating the RECT as two POINTs, to give
// the bounds in the parent's client coordinates.
RECT ParentBounds(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Points near the middle of the edges lie inside the cut, while points near the corners lie
// outside it. An inscribed ellipse gives that result, but a rectangle would not.
TEST(EllipticPanelWindow, TheWindowIsCutToTheInscribedEllipse) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create(host.Handle(), 10, 10));
  // GetWindowRgn copies into a region that already exists, so an empty one is created first and
  // owned by GdiObject.
  GdiObject region(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(::GetWindowRgn(panel.Handle(), static_cast<HRGN>(region.Get())), ERROR);
  const auto rgn = static_cast<HRGN>(region.Get());
  EXPECT_TRUE(::PtInRegion(rgn, 50, 50));
  EXPECT_TRUE(::PtInRegion(rgn, 1, 50));
  EXPECT_TRUE(::PtInRegion(rgn, 50, 98));
  EXPECT_FALSE(::PtInRegion(rgn, 2, 2));
  EXPECT_FALSE(::PtInRegion(rgn, 97, 97));
}

// After the resize to 200x60, the point (150,30) lies inside the wider ellipse, while (195,5) sits
// in the top-right corner outside it.
TEST(EllipticPanelWindow, ReshapesOnResizeAndOnAWidthWrite) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create(host.Handle(), 10, 10));
  ::SetWindowPos(panel.Handle(), nullptr, 0, 0, 200, 60, SWP_NOMOVE | SWP_NOZORDER);
  GdiObject region(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(::GetWindowRgn(panel.Handle(), static_cast<HRGN>(region.Get())), ERROR);
  EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(region.Get()), 150, 30));
  EXPECT_FALSE(::PtInRegion(static_cast<HRGN>(region.Get()), 195, 5));
  panel.SetEBarWidth(5);  // a shape write keeps the size
  const RECT r = ParentBounds(panel.Handle());
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 60);
}

// A 100x60 picture grows the panel to 124x84, which adds 12 pixels on each side for the rings, and
// the left edge stays at 10.
TEST(EllipticPanelWindow, AutosizeFitsThePicturePlusTheRings) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create(host.Handle(), 10, 10));
  HDC screen = ::GetDC(nullptr);
  GdiObject picture(::CreateCompatibleBitmap(screen, 100, 60));
  ::ReleaseDC(nullptr, screen);
  panel.SetPicture(static_cast<HBITMAP>(picture.Get()));
  panel.SetAutosize(true);
  const RECT r = ParentBounds(panel.Handle());
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right - r.left, 124);
  EXPECT_EQ(r.bottom - r.top, 84);
}

TEST(EllipticPanelWindow, AWheelTurnReachesEveryChild) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create(host.Handle(), 10, 10, 200, 200));
  QuorinLED first;
  QuorinLED second;
  ASSERT_TRUE(first.Create(panel.Handle(), 50, 50));
  ASSERT_TRUE(second.Create(panel.Handle(), 120, 120));
  std::vector<int> seen;
  first.OnScroll = [&](LedModel&, int direction) { seen.push_back(direction); };
  second.OnScroll = [&](LedModel&, int direction) { seen.push_back(10 * direction); };
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  // The order in which children are reached is not fixed, so the values are sorted first. The
  // first LED contributes -1 for the downward turn, and the second contributes -10.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{-10, -1}));
}

TEST(LedWindow, AClickTogglesAndRaisesOnClick) {
  TestHost& host = Host();
  QuorinLED led;
  ASSERT_TRUE(led.Create(host.Handle(), 10, 10));
  int clicks = 0;
  led.OnClick = [&](LedModel&) { ++clicks; };
  ::SendMessageA(led.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 6));
  ::SendMessageA(led.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
  EXPECT_FALSE(led.On());
  EXPECT_EQ(clicks, 1);
  HDC dc = ::GetDC(led.Handle());
  const COLORREF centre = ::GetPixel(dc, 6, 6);
  ::ReleaseDC(led.Handle(), dc);
  EXPECT_EQ(centre, RGB(106, 0, 0));
}

TEST(LabelWindow, AutoSizeIncludesTheShadow) {
  TestHost& host = Host();
  QuorinLabel label;
  ASSERT_TRUE(label.Create(host.Handle(), 10, 10, 50, 20));
  label.SetCaption("Sondral");
  const RECT leftTop = ParentBounds(label.Handle());
  label.SetShadowPosition(TShadowPosition::spRightBottom);
  label.AdjustBounds();
  const RECT rightBottom = ParentBounds(label.Handle());
  // Moving the shadow to the right-bottom and running AdjustBounds again grows the label by one
  // pixel in each direction.
  EXPECT_EQ(rightBottom.right - rightBottom.left, leftTop.right - leftTop.left + 1);
  EXPECT_EQ(rightBottom.bottom - rightBottom.top, leftTop.bottom - leftTop.top + 1);
  EXPECT_GT(leftTop.right - leftTop.left, 20);
}

TEST(CalibrateButtonWindow, TwoClicksOpenAndPress) {
  TestHost& host = Host();
  CalibrateImages images;
  ASSERT_TRUE(images.Load(::GetModuleHandleA(nullptr)));
  QuorinCalibrateButton button(images);
  ASSERT_TRUE(button.Create(host.Handle(), 10, 10));
  std::vector<const char*> events;
  button.OnOpen = [&](CalibrateButtonModel&) { events.push_back("open"); };
  button.OnPress = [&](CalibrateButtonModel&) { events.push_back("press"); };
  // Both clicks land at (5,35): the first raises OnOpen and the second raises OnPress. The
  // right-button press that follows adds no event and leaves the lid open.
  for (int click = 0; click < 2; ++click) {
    ::SendMessageA(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 35));
    ::SendMessageA(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 35));
  }
  ::SendMessageA(button.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 35));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_STREQ(events[0], "open");
  EXPECT_STREQ(events[1], "press");
  EXPECT_EQ(button.LidState(), TLidState::lsOpen);
}

TEST(CalibrateButtonWindow, SnapsToTheSmallSizeWhenPainted) {
  TestHost& host = Host();
  CalibrateImages images;
  ASSERT_TRUE(images.Load(::GetModuleHandleA(nullptr)));
  QuorinCalibrateButton button(images);
  // The button is created at 32 and then forced to 24x40. Painting it snaps the size to 21x25.
  ASSERT_TRUE(button.Create(host.Handle(), 10, 10, 32));
  ::SetWindowPos(button.Handle(), nullptr, 0, 0, 24, 40, SWP_NOMOVE | SWP_NOZORDER);
  ::UpdateWindow(button.Handle());
  const RECT r = ParentBounds(button.Handle());
  EXPECT_EQ(r.right - r.left, 21);
  EXPECT_EQ(r.bottom - r.top, 25);
}

}  // namespace
}  // namespace sondral::win::testing
