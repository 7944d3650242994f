/*
 * Creates the Win32 controls under the shared test host window and checks what the system sees:
 * window regions, sizes in the parent's coordinates, hit testing, pixels read back from the
 * screen, and how mouse and wheel messages reach the model callbacks. ParentBounds turns a
 * window's screen rectangle into its parent's client coordinates, so sizes can be compared with
 * the RECT given to Create. A parameterised table checks that each control fills a zero width or
 * height with its own size. Messages go through SendMessageA, so each one is handled before the
 * next assertion runs.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controls/win/quorin_calibrate_button.h"
#include "controls/win/quorin_digital_panel.h"
#include "controls/win/quorin_elliptic_panel.h"
#include "controls/win/quorin_label.h"
#include "controls/win/quorin_led.h"
#include "tests/fakes/test_host.h"
#include "tests/pictures/screenshot.h"
#include "wingui/gdi.h"

namespace sondral::win::testing {
namespace {

// GetWindowRect answers in screen coordinates. MapWindowPoints with a count of 2 treats the RECT
// as its two corner POINTs and maps both into the parent's client area.
RECT ParentBounds(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(EllipticPanelWindow, TheWindowIsCutToTheInscribedEllipse) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create({.parent = host.Handle(), .bounds = RectAt(10, 10)}));
  // GetWindowRgn copies into an existing region, so an empty one is made first.
  GdiObject region(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(::GetWindowRgn(panel.Handle(), static_cast<HRGN>(region.Get())), ERROR);
  const auto rgn = static_cast<HRGN>(region.Get());
  // Points near the middle of each edge are inside and points near the corners are outside, as an
  // ellipse inscribed in the window gives.
  EXPECT_TRUE(::PtInRegion(rgn, 50, 50));
  EXPECT_TRUE(::PtInRegion(rgn, 1, 50));
  EXPECT_TRUE(::PtInRegion(rgn, 50, 98));
  EXPECT_FALSE(::PtInRegion(rgn, 2, 2));
  EXPECT_FALSE(::PtInRegion(rgn, 97, 97));
}

TEST(EllipticPanelWindow, ReshapesOnResizeAndOnAWidthWrite) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create({.parent = host.Handle(), .bounds = RectAt(10, 10)}));
  ::SetWindowPos(panel.Handle(), nullptr, 0, 0, 200, 60, SWP_NOMOVE | SWP_NOZORDER);
  GdiObject region(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(::GetWindowRgn(panel.Handle(), static_cast<HRGN>(region.Get())), ERROR);
  // After resizing to 200 x 60 the region follows the new shape: (150, 30) lies inside the wider
  // ellipse, while (195, 5), near the top-right corner, does not.
  EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(region.Get()), 150, 30));
  EXPECT_FALSE(::PtInRegion(static_cast<HRGN>(region.Get()), 195, 5));
  panel.SetEBarWidth(5);  // a shape write keeps the size
  const RECT r = ParentBounds(panel.Handle());
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 60);
}

TEST(EllipticPanelWindow, AutosizeFitsThePicturePlusTheRings) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create({.parent = host.Handle(), .bounds = RectAt(10, 10)}));
  HDC screen = ::GetDC(nullptr);
  GdiObject picture(::CreateCompatibleBitmap(screen, 100, 60));
  ::ReleaseDC(nullptr, screen);
  panel.SetPicture(static_cast<HBITMAP>(picture.Get()));
  panel.SetAutosize(true);
  const RECT r = ParentBounds(panel.Handle());
  EXPECT_EQ(r.left, 10);
  // The 100 x 60 picture yields a 124 x 84 window, 24 extra in each direction, and the left edge
  // stays at 10.
  EXPECT_EQ(r.right - r.left, 124);
  EXPECT_EQ(r.bottom - r.top, 84);
}

TEST(EllipticPanelWindow, AWheelTurnReachesEveryChild) {
  TestHost& host = Host();
  QuorinEllipticPanel panel;
  ASSERT_TRUE(panel.Create({.parent = host.Handle(), .bounds = RectAt(10, 10, 200, 200)}));
  QuorinLED first;
  QuorinLED second;
  ASSERT_TRUE(first.Create({.parent = panel.Handle(), .bounds = RectAt(50, 50)}));
  ASSERT_TRUE(second.Create({.parent = panel.Handle(), .bounds = RectAt(120, 120)}));
  std::vector<int> seen;
  first.OnScroll = [&](LedModel&, int direction) { seen.push_back(direction); };
  second.OnScroll = [&](LedModel&, int direction) { seen.push_back(10 * direction); };
  ::SendMessageA(panel.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  // Sorted because the order in which the two children receive the turn is not part of the check.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{-10, -1}));
}

TEST(LedWindow, AClickTogglesAndRaisesOnClick) {
  TestHost& host = Host();
  QuorinLED led;
  ASSERT_TRUE(led.Create({.parent = host.Handle(), .bounds = RectAt(10, 10)}));
  int clicks = 0;
  led.OnClick = [&](LedModel&) { ++clicks; };
  ::SendMessageA(led.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 6));
  ::SendMessageA(led.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
  EXPECT_FALSE(led.On());
  EXPECT_EQ(clicks, 1);
  HDC dc = ::GetDC(led.Handle());
  const COLORREF centre = ::GetPixel(dc, 6, 6);
  ::ReleaseDC(led.Handle(), dc);
  // Once the lamp is off, its centre shows the default red's dark shade, 106,0,0, the same as
  // LedModel's DarkColor.
  EXPECT_EQ(centre, RGB(106, 0, 0));
}

TEST(LedWindow, PaintingReducesTheWindowToTheLargestLampSoAClickBesideItMissesIt) {
  TestHost& host = Host();
  QuorinLED led;
  ASSERT_TRUE(led.Create({.parent = host.Handle(), .bounds = RectAt(10, 10, 40, 40)}));
  ::UpdateWindow(led.Handle());
  const RECT r = ParentBounds(led.Handle());
  EXPECT_EQ(r.right - r.left, MaxLedSize);
  EXPECT_EQ(r.bottom - r.top, MaxLedSize);
  // A point 35 pixels in from the LED's origin now falls on the host, while a point 15 pixels in
  // still hits the LED.
  EXPECT_EQ(::ChildWindowFromPoint(host.Handle(), {10 + 35, 10 + 35}), host.Handle());
  EXPECT_EQ(::ChildWindowFromPoint(host.Handle(), {10 + 15, 10 + 15}), led.Handle());
}

// A parent with a pattern of 4-pixel squares, painted by its own paint routine.
class CheckeredPanel : public ChildWindow {
 public:
  // Yellow when the sum of the 4-pixel column and row indices is odd, teal when it is even, so any
  // pixel's expected colour follows from its parent coordinates alone.
  static COLORREF At(int x, int y) { return (x / 4 + y / 4) % 2 ? RGB(255, 255, 0) : RGB(0, 128, 128); }
  [[nodiscard]] bool Create(HWND parent, const RECT& bounds) {
    // WS_CLIPCHILDREN keeps the pattern from being painted over the label's area.
    return CreateOwnClass("SondralCheckeredPanel", parent, bounds, WS_CLIPCHILDREN);
  }

 protected:
  void OnPaint(HDC dc) override {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    for (int y = 0; y < client.bottom; y += 4) {
      for (int x = 0; x < client.right; x += 4) FillSolid(dc, {x, y, x + 4, y + 4}, At(x, y));
    }
  }
};

TEST(LabelWindow, ATransparentLabelShowsItsParentsPatternAroundTheLetters) {
  TestHost& host = Host();
  CheckeredPanel parent;
  ASSERT_TRUE(parent.Create(host.Handle(), {10, 150, 170, 200}));
  constexpr COLORREF navy = RGB(0, 0, 128);
  constexpr COLORREF white = RGB(255, 255, 255);
  QuorinLabel label;
  // A non-antialiased font keeps glyph pixels to exactly the font and shadow colours, so each
  // pixel should fall in one of the three counts below.
  label.SetFont(MakePointFont("Tahoma", 14, DEFAULT_CHARSET, true, NONANTIALIASED_QUALITY));
  label.SetCaption("Sondral 1.0");
  label.SetFontColor(navy);
  label.SetShadowColor(white);
  label.SetShadowPosition(TShadowPosition::spRightBottom);
  label.SetTransparent(true);
  constexpr int left = 7;  // off the squares' grid
  constexpr int top = 9;
  ASSERT_TRUE(label.Create({.parent = parent.Handle(), .bounds = RectAt(left, top, 120, 30)}));
  ::RedrawWindow(parent.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);
  const RECT r = ParentBounds(label.Handle());
  HDC dc = ::GetDC(label.Handle());
  int pattern = 0, text = 0, other = 0;
  for (int y = 0; y < r.bottom - r.top; ++y) {
    for (int x = 0; x < r.right - r.left; ++x) {
      const COLORREF pixel = ::GetPixel(dc, x, y);
      // The pattern is looked up at the label's offset within the parent, so only a background
      // aligned with the parent's own squares counts here.
      if (pixel == CheckeredPanel::At(x + left, y + top)) {
        ++pattern;
      } else if (pixel == navy || pixel == white) {
        ++text;
      } else {
        ++other;
      }
    }
  }
  ::ReleaseDC(label.Handle(), dc);
  EXPECT_EQ(other, 0) << "neither the parent's pattern nor the text";
  EXPECT_GT(text, 50);
  // More than half the label's area must show the parent's pattern, and the parent's capture must
  // match the stored reference with at most 0.2 percent of pixels differing.
  EXPECT_GT(pattern, (r.right - r.left) * (r.bottom - r.top) / 2);
  EXPECT_TRUE(pictures::MatchesReference(pictures::CaptureClient(parent.Handle()), "transparent_label", 0.002,
                                         "tests/unit/controls/win/reference"));
}

TEST(LabelWindow, TheMiddleButtonRaisesTheMouseEventsAndADisabledLabelTakesNoClick) {
  TestHost& host = Host();
  QuorinLabel label;
  ASSERT_TRUE(label.Create({.parent = host.Handle(), .bounds = RectAt(10, 10, 50, 20)}));
  std::vector<std::pair<char, int>> events;
  label.OnMouseDown = [&](LabelModel&, int button, int, int) { events.push_back({'d', button}); };
  label.OnMouseUp = [&](LabelModel&, int button, int, int) { events.push_back({'u', button}); };
  ::SendMessageA(label.Handle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(3, 3));
  ::SendMessageA(label.Handle(), WM_MBUTTONUP, 0, MAKELPARAM(3, 3));
  // The middle button reports button code 2 for both the press and the release.
  EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'d', 2}, {'u', 2}}));
  events.clear();
  label.SetEnabled(false);
  EXPECT_FALSE(::IsWindowEnabled(label.Handle())) << "the system gives it no input";
  // SendMessageA reaches the window procedure even while the window is disabled, so an empty list
  // shows that the control itself drops these messages.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP}) {
    ::SendMessageA(label.Handle(), message, 0, MAKELPARAM(3, 3));
  }
  EXPECT_TRUE(events.empty());
  label.SetEnabled(true);
  EXPECT_TRUE(::IsWindowEnabled(label.Handle()));
}

TEST(DigitalPanelFont, ItsPublishedFontPaintsTheDigits) {
  TestHost& host = Host();
  QuorinDigitalPanel panel;
  ASSERT_TRUE(panel.Create({.parent = host.Handle(), .bounds = RectAt(10, 10)}));
  ::UpdateWindow(panel.Handle());
  // DigitWidth is measured during the first paint, in the panel's own font.
  const int designDigit = panel.DigitWidth();
  ASSERT_GT(designDigit, 0);
  GdiObject large = MakePointFont("Courier New", 20, 161);
  const auto font = static_cast<HFONT>(large.Get());
  // The GdiObject is moved into the panel, and Font answers the same handle.
  panel.SetFont(std::move(large));
  EXPECT_EQ(panel.Font(), font);
  ::UpdateWindow(panel.Handle());
  EXPECT_GT(panel.DigitWidth(), designDigit) << "the cells are measured in the new font";
}

TEST(LabelWindow, AutoSizeIncludesTheShadow) {
  TestHost& host = Host();
  QuorinLabel label;
  ASSERT_TRUE(label.Create({.parent = host.Handle(), .bounds = RectAt(10, 10, 50, 20)}));
  label.SetCaption("Sondral");
  const RECT leftTop = ParentBounds(label.Handle());
  label.SetShadowPosition(TShadowPosition::spRightBottom);
  label.AdjustBounds();
  const RECT rightBottom = ParentBounds(label.Handle());
  // Moving the shadow from left-top to right-bottom adds one pixel in each direction, as in the
  // model test where 44 x 12 becomes 45 x 13.
  EXPECT_EQ(rightBottom.right - rightBottom.left, leftTop.right - leftTop.left + 1);
  EXPECT_EQ(rightBottom.bottom - rightBottom.top, leftTop.bottom - leftTop.top + 1);
  EXPECT_GT(leftTop.right - leftTop.left, 20);
}

TEST(CalibrateButtonWindow, TwoClicksOpenAndPress) {
  TestHost& host = Host();
  CalibrateImages images;
  ASSERT_TRUE(images.Load(::GetModuleHandleA(nullptr)));
  QuorinCalibrateButton button(images);
  ASSERT_TRUE(button.Create({.parent = host.Handle(), .bounds = RectAt(10, 10)}));
  std::vector<const char*> events;
  button.OnOpen = [&](CalibrateButtonModel&) { events.push_back("open"); };
  button.OnPress = [&](CalibrateButtonModel&) { events.push_back("press"); };
  // The first click opens the lid and raises OnOpen. The second click, on the open lid, raises
  // OnPress. The right press afterwards raises nothing and leaves the lid open.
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
  ASSERT_TRUE(button.Create({.parent = host.Handle(), .bounds = RectAt(10, 10, 32)}));
  ::SetWindowPos(button.Handle(), nullptr, 0, 0, 24, 40, SWP_NOMOVE | SWP_NOZORDER);
  ::UpdateWindow(button.Handle());
  const RECT r = ParentBounds(button.Handle());
  EXPECT_EQ(r.right - r.left, 21);
  EXPECT_EQ(r.bottom - r.top, 25);
}

// Each display control is placed by a RECT; where its width or height is 0 the control takes its own.
struct SizeCase {
  const char* name;
  RECT bounds;
  SIZE made;  // the window's size right after Create, before any paint
  // Makes the control on `parent` and answers its window; the control lives in `keep`.
  HWND (*create)(HWND parent, const RECT& bounds, std::unique_ptr<ChildWindow>& keep);
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

// Builds Control from args, creates its window with the case's RECT, and moves the control into
// keep whether or not Create succeeded, so the window outlives this call. A failed Create answers
// nullptr.
template <typename Control, typename... Args>
HWND Make(HWND parent, const RECT& bounds, std::unique_ptr<ChildWindow>& keep, Args&&... args) {
  auto control = std::make_unique<Control>(std::forward<Args>(args)...);
  const bool made = control->Create({.parent = parent, .bounds = bounds});
  const HWND window = made ? control->Handle() : nullptr;
  keep = std::move(control);
  return window;
}

HWND MakeCalibrateButton(HWND parent, const RECT& bounds, std::unique_ptr<ChildWindow>& keep) {
  // Static, so it lasts as long as any button that was given it.
  static CalibrateImages images;  // unloaded: the size does not depend on them
  return Make<QuorinCalibrateButton>(parent, bounds, keep, images);
}

// led_given and digital_panel_given keep their full sizes and elliptic_given_width keeps only its
// width. A calibrate button asked for 20 x 99 takes its small size right after Create.
const SizeCase sizeCases[] = {
    {"led_own", RectAt(10, 10), {LedModel::initialSize, LedModel::initialSize}, &Make<QuorinLED>},
    {"led_given", RectAt(10, 10, 24, 20), {24, 20}, &Make<QuorinLED>},
    {"elliptic_own",
     RectAt(10, 10),
     {EllipticPanelModel::initialSize, EllipticPanelModel::initialSize},
     &Make<QuorinEllipticPanel>},
    {"elliptic_given_width", RectAt(10, 10, 120), {120, EllipticPanelModel::initialSize}, &Make<QuorinEllipticPanel>},
    {"digital_panel_own",
     RectAt(10, 10),
     {DigitalPanelModel::initialWidth, DigitalPanelModel::initialHeight},
     &Make<QuorinDigitalPanel>},
    {"digital_panel_given", RectAt(10, 10, 170, 24), {170, 24}, &Make<QuorinDigitalPanel>},
    {"calibrate_button_own",
     RectAt(10, 10),
     {CalibrateButtonModel::largeWidth, CalibrateButtonModel::largeHeight},
     &MakeCalibrateButton},
    {"calibrate_button_small",
     RectAt(10, 10, 20, 99),
     {CalibrateButtonModel::smallWidth, CalibrateButtonModel::smallHeight},
     &MakeCalibrateButton},
};

class ControlSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ControlSize, AnEmptyWidthOrHeightIsTheControlsOwn) {
  // Stops early when the shared host window could not be created.
  ASSERT_TRUE(Host().created);
  std::unique_ptr<ChildWindow> control;
  const HWND window = GetParam().create(Host().Handle(), GetParam().bounds, control);
  ASSERT_NE(window, nullptr);
  // Each window stays at (10, 10) in the host and takes the size listed in made.
  const RECT r = ParentBounds(window);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right - r.left, GetParam().made.cx);
  EXPECT_EQ(r.bottom - r.top, GetParam().made.cy);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlSize, ::testing::ValuesIn(sizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DigitalPanelBounds, AGivenSizeBecomesTheModels) {
  QuorinDigitalPanel panel;
  ASSERT_TRUE(panel.Create({.parent = Host().Handle(), .bounds = RectAt(10, 10, 170, 24)}));
  // Width and Height read 170 and 24 straight after Create, without any paint.
  EXPECT_EQ(panel.Width(), 170);
  EXPECT_EQ(panel.Height(), 24);
}

}  // namespace
}  // namespace sondral::win::testing
