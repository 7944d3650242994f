// What the form layer decides for every window of ours: which hint shows over a window, the pointer's shape over it
// (the hand, the hourglass for a whole busy span), and the other windows' state while one is shown modally.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/win/quorin_calibrate_button.h"
#include "controls/win/quorin_label.h"
#include "controls/win/quorin_led.h"
#include "tests/fakes/test_host.h"
#include "tests/fakes/window_creation_watch.h"
#include "wingui/cursor_policy.h"
#include "wingui/edit.h"
#include "wingui/form.h"
#include "wingui/hint_window.h"
#include "wingui/modal_scope.h"
#include "wingui/panel.h"

namespace sondral::win::testing {
namespace {

constexpr char policyFormClass[] = "SondralPolicyTestForm";

// A form with a hint of its own and two controls on a panel: a label without a hint, an edit with one. A child of
// the host: top-level windows cost seconds each under Wine.
class HintedForm : public Form {
 public:
  // The form's hint is set before Form::Create, so it is in place once the window exists.
  [[nodiscard]] bool Create() {
    hint = " Click to Close ";
    return Form::Create({.className = policyFormClass,
                         .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         .bounds = RectAt(200, 10, 190, 140),
                         .background = RGB(192, 192, 192),
                         .owner = Host().Handle()});
  }
  // Made in OnCreate, panel first, because it is the parent of label and edit.
  Panel panel;
  QuorinLabel label;
  Edit edit;

 protected:
  // Any control that fails makes OnCreate return false. The label gets its caption and the edit
  // its hint before each Create.
  bool OnCreate() override {
    if (!panel.Create({.parent = Handle(), .bounds = {10, 10, 180, 130}, .outer = Bevel::Lowered})) return false;
    label.SetCaption("Label");
    if (!label.Create({.parent = panel.Handle(), .bounds = RectAt(5, 5, 60, 20)})) return false;
    edit.hint = " Sample Size ";
    return edit.Create({.parent = panel.Handle(), .bounds = {5, 40, 100, 60}});
  }
};

class Policies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Host().created);
    ASSERT_TRUE(form.Create());
  }
  // Ends any busy span a failed test left, so the hourglass does not carry into the next test.
  void TearDown() override { SetBusyCursor(false); }
  HintedForm form;
};

TEST_F(Policies, AWindowWithoutAHintShowsItsNearestParentsAndOnlyWindowsOfOursHaveOne) {
  // The edit has its own hint. The label and panel have none, so their lookup climbs to the
  // form's.
  EXPECT_EQ(HintAt(form.edit.Handle()), " Sample Size ");
  EXPECT_EQ(HintAt(form.label.Handle()), " Click to Close ") << "label, panel, then the form";
  EXPECT_EQ(HintAt(form.panel.Handle()), " Click to Close ");
  EXPECT_EQ(HintAt(form.Handle()), " Click to Close ");
  EXPECT_EQ(HintAt(Host().Handle()), "") << "a form without a hint";
  const HWND foreign = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, form.Handle(), nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr);
  // Whatever lies in its user data, a window not of ours is never read as one.
  ::SetWindowLongPtrA(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Form*>(&form)));
  // A system STATIC child whose user data points at the form still yields no hint.
  EXPECT_EQ(HintAt(foreign), "");
  ::DestroyWindow(foreign);
  EXPECT_EQ(HintAt(nullptr), "");
}

TEST_F(Policies, ALaterHintWriteToALampOrACalibrateButtonIsTheOneShown) {
  QuorinLED led;
  ASSERT_TRUE(led.Create({.parent = form.Handle(), .bounds = RectAt(150, 100)}));
  // Before any write the lamp shows the form's hint; a write after Create must then be the one
  // shown.
  EXPECT_EQ(HintAt(led.Handle()), " Click to Close ") << "no hint of its own yet";
  led.Hint = " Lamp ";
  EXPECT_EQ(HintAt(led.Handle()), " Lamp ");
  CalibrateImages images;
  // Loads the button's images from the test executable's own module.
  ASSERT_TRUE(images.Load(::GetModuleHandleA(nullptr)));
  QuorinCalibrateButton button(images);
  ASSERT_TRUE(button.Create({.parent = form.Handle(), .bounds = RectAt(100, 90)}));
  // The calibrate button has a hint of its own after Create, which a later write replaces.
  EXPECT_EQ(HintAt(button.Handle()), " Calibrate ! ");
  button.Hint = " Calibrate now ";
  EXPECT_EQ(HintAt(button.Handle()), " Calibrate now ");
}

HWND VisibleHintWindow() {
  // The hint window is found by its class name; a hidden one counts as not shown.
  const HWND hint = ::FindWindowA("SondralHintWindow", nullptr);
  return hint && ::IsWindowVisible(hint) ? hint : nullptr;
}

TEST_F(Policies, ThePointerRestingOnALabelShowsItsFormsHintInTheHintColour) {
  HintWindow hint;
  // With a 100 ms pause, pumping for 400 ms leaves the hint time to appear.
  ASSERT_TRUE(hint.Create({.color = RGB(0, 255, 255), .pauseMs = 100}));
  PointAt(form.label.Handle(), 10, 10);
  hint.MouseMovedOver(form.label.Handle());
  PumpFor(400);
  const HWND shown = VisibleHintWindow();
  ASSERT_NE(shown, nullptr);
  char text[64] = {};
  ::GetWindowTextA(shown, text, sizeof text);
  EXPECT_STREQ(text, " Click to Close ");
  RECT rect{};
  ::GetWindowRect(shown, &rect);
  EXPECT_LT(rect.right - rect.left, 200) << "as wide as its text";
  ::UpdateWindow(shown);
  HDC dc = ::GetDC(shown);
  // The pixel at (1, 1) must be the configured hint colour.
  EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(0, 255, 255));
  ::ReleaseDC(shown, dc);
  PointAt(Host().Handle(), 5, 250);  // away: the host has no hint
  // Pumping 200 ms after the pointer leaves must hide the hint.
  PumpFor(200);
  EXPECT_EQ(VisibleHintWindow(), nullptr);
}

TEST_F(Policies, TheHintWindowIsOneOfOursAndWithoutItNoHintShows) {
  {
    HintWindow hint;
    ASSERT_TRUE(hint.Create({}));
    // The hint window's handle finds this very object. The block ends it before the refusal below,
    // so no hint window is left to find later.
    EXPECT_EQ(WindowBase::FromHandle(hint.Handle()), &hint);
    EXPECT_EQ(HintAt(hint.Handle()), "") << "it has no hint of its own";
  }
  RefuseWindowsOfClass refusal("SondralHintWindow");
  ASSERT_TRUE(refusal.Installed());
  HintWindow hint;
  // With its class refused, Create fails once and leaves no handle. Moving the pointer afterwards
  // must not make a hint window.
  EXPECT_FALSE(hint.Create({.color = RGB(0, 255, 255), .pauseMs = 0}));
  EXPECT_EQ(refusal.seen, 1);
  EXPECT_EQ(hint.Handle(), nullptr);
  PointAt(form.label.Handle(), 10, 10);
  hint.MouseMovedOver(form.label.Handle());
  PumpFor(200);
  EXPECT_EQ(::FindWindowA("SondralHintWindow", nullptr), nullptr);
}

// The cursor a window sets when the system asks it, as for a mouse move over its client area.
HCURSOR CursorAfterAsking(HWND window, WORD hitTest = HTCLIENT) {
  ::SetCursor(nullptr);
  ::SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(hitTest, WM_MOUSEMOVE));
  // SetCursor(nullptr) cleared the cursor first, so GetCursor shows only what the window set. The
  // lParam packs the hit-test code with WM_MOUSEMOVE.
  return ::GetCursor();
}

TEST_F(Policies, AHandWindowShowsTheHandAndTheBusySpanTheHourglassOverEveryWindow) {
  const HCURSOR arrow = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  const HCURSOR wait = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT));
  // For the hand shape, CursorOf must give a real cursor, distinct from the arrow.
  const HCURSOR hand = CursorOf(CursorShape::HandPoint);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, arrow);
  form.label.cursor = CursorShape::HandPoint;
  EXPECT_EQ(CursorAfterAsking(form.label.Handle()), hand);
  // The panel sets no shape and shows the arrow. The edit's cursor is recorded so its return after
  // the busy span can be checked.
  EXPECT_EQ(CursorAfterAsking(form.panel.Handle()), arrow);
  const HCURSOR editCursor = CursorAfterAsking(form.edit.Handle());
  EXPECT_NE(editCursor, hand) << "the edit keeps its own";
  EXPECT_NE(editCursor, wait);

  // Turning the busy span on changes the cursor at once, without any mouse message.
  SetBusyCursor(true);
  EXPECT_EQ(::GetCursor(), wait) << "at once";
  // Every window, ours or the host, answers with the hourglass, over the client area and the frame
  // alike.
  for (HWND window : {form.label.Handle(), form.panel.Handle(), form.edit.Handle(), form.Handle(), Host().Handle()}) {
    EXPECT_EQ(CursorAfterAsking(window), wait);
    EXPECT_EQ(CursorAfterAsking(window, HTBORDER), wait) << "also over a frame";
  }
  SetBusyCursor(false);
  // With the span off, each window returns to its own shape.
  EXPECT_EQ(CursorAfterAsking(form.label.Handle()), hand);
  EXPECT_EQ(CursorAfterAsking(form.edit.Handle()), editCursor);
}

TEST_F(Policies, TheBusySpanEndsWithThePointersOwnShapeWhereItRests) {
  form.label.cursor = CursorShape::HandPoint;
  PointAt(form.label.Handle(), 10, 10);
  SetBusyCursor(true);
  PointAt(form.label.Handle(), 12, 11);  // real pointer motion during the span
  PumpFor(100);
  // Pointer motion during the span still shows the hourglass.
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  SetBusyCursor(false);
  EXPECT_EQ(::GetCursor(), CursorOf(CursorShape::HandPoint)) << "without waiting for the next movement";
}

TEST_F(Policies, AModalScopeDisablesTheOtherWindowsAndGivesThemBackWithTheFocus) {
  // A visible popup serves as the modal window; a second one, created disabled, shows that the
  // scope leaves such a window disabled.
  const HWND other = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 600, 40, 50, 50, nullptr, nullptr,
                                       ::GetModuleHandleA(nullptr), nullptr);
  const HWND disabledBefore = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_DISABLED, 600, 100, 50, 50, nullptr,
                                                nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(other && disabledBefore);
  ::SetForegroundWindow(Host().Handle());
  ::SetFocus(form.edit.Handle());
  // Focus is put in the edit so that End can be checked to give it back.
  ASSERT_EQ(::GetFocus(), form.edit.Handle());
  {
    // The scope keeps other enabled and disables the remaining windows, the host among them.
    ModalScope scope(other);
    EXPECT_TRUE(::IsWindowEnabled(other)) << "the modal window";
    EXPECT_FALSE(::IsWindowEnabled(Host().Handle()));
    ::SetActiveWindow(other);
    // End enables the others again, activates the host and puts the focus back on the edit.
    scope.End();
    EXPECT_TRUE(::IsWindowEnabled(Host().Handle()));
    EXPECT_EQ(::GetActiveWindow(), Host().Handle());
    EXPECT_EQ(::GetFocus(), form.edit.Handle());
    ::EnableWindow(Host().Handle(), FALSE);
  }  // ends once: the destructor does not enable again
  EXPECT_FALSE(::IsWindowEnabled(Host().Handle()));
  ::EnableWindow(Host().Handle(), TRUE);
  EXPECT_FALSE(::IsWindowEnabled(disabledBefore)) << "a window disabled before stays so";
  ::DestroyWindow(other);
  ::DestroyWindow(disabledBefore);
}

}  // namespace
}  // namespace sondral::win::testing
