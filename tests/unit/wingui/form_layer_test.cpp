// The form layer: a control that cannot be made fails its form's creation; a handle finds an object only when the
// window is one of that kind; a form sends its children's notifications back to the children's own objects.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "controls/win/quorin_label.h"
#include "controls/win/quorin_led.h"
#include "tests/fakes/test_host.h"
#include "wingui/edit.h"
#include "wingui/form.h"
#include "wingui/panel.h"
#include "wingui/radio_button.h"
#include "wingui/speed_button.h"

namespace sondral::win::testing {
namespace {

constexpr RECT somewhere{4, 4, 64, 24};
// This class name lets the test search the host's children for a form window left behind by a
// failed creation.
constexpr char formClass[] = "SondralFormLayerTest";

// Child windows of the host stand in for top-level forms, which cost seconds each under Wine.
class FormWithOneChild : public Form {
 public:
  // The callback runs inside OnCreate with the form's handle, so each test picks the parent the
  // child gets.
  explicit FormWithOneChild(std::function<bool(HWND form)> makeChild) : makeChild_(std::move(makeChild)) {}
  [[nodiscard]] bool Create() {
    return Form::Create({.className = formClass,
                         .style = WS_CHILD | WS_VISIBLE,
                         .bounds = RectAt(0, 0, 120, 60),
                         .background = RGB(192, 192, 192),
                         .owner = Host().Handle()});
  }
  // Counts OnDestroy calls: 0 after a creation that failed, 1 after the made form is destroyed.
  int destroyed = 0;

 protected:
  bool OnCreate() override { return makeChild_(Handle()); }
  void OnDestroy() override { ++destroyed; }

 private:
  std::function<bool(HWND)> makeChild_;
};

struct ChildKind {
  const char* name;
  // Makes the control on `parent`; the control is kept in `owner`.
  bool (*create)(HWND parent, std::unique_ptr<ChildWindow>& owner);
};

void PrintTo(const ChildKind& kind, std::ostream* out) { *out << kind.name; }

// Ownership moves to owner before Create runs. The control therefore outlives the call, and its
// Handle() can still be read when Create fails. The returned reference holds only while owner
// keeps the object.
template <typename Control>
Control& Keep(std::unique_ptr<ChildWindow>& owner) {
  auto control = std::make_unique<Control>();
  Control& kept = *control;
  owner = std::move(control);
  return kept;
}

// Seven kinds, with Edit twice: a read-only single-line edit and a multi-line Unicode memo.
const ChildKind childKinds[] = {
    {"panel",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<Panel>(owner).Create(
           {.parent = parent, .bounds = somewhere, .color = RGB(0, 0, 255), .outer = Bevel::Lowered});
     }},
    {"speed_button",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<SpeedButton>(owner).Create({.parent = parent, .bounds = somewhere});
     }},
    {"radio_button",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<RadioButton>(owner).Create({.parent = parent, .bounds = somewhere});
     }},
    {"edit",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<Edit>(owner).Create({.parent = parent, .bounds = somewhere, .readOnly = true});
     }},
    {"unicode_memo",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<Edit>(owner).Create({.parent = parent, .bounds = somewhere, .multiLine = true, .unicode = true});
     }},
    {"label",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<QuorinLabel>(owner).Create({.parent = parent, .bounds = RectAt(4, 4, 60, 20)});
     }},
    {"led",
     [](HWND parent, std::unique_ptr<ChildWindow>& owner) {
       return Keep<QuorinLED>(owner).Create({.parent = parent, .bounds = RectAt(4, 4)});
     }},
};

class EachChildKind : public ::testing::TestWithParam<ChildKind> {
 protected:
  void SetUp() override { ASSERT_TRUE(Host().created); }
  // Holds the control made by a kind's create for the whole test, whether or not creation
  // succeeded.
  std::unique_ptr<ChildWindow> child;
};

TEST_P(EachChildKind, OnAParentThatIsGoneItsCreateFailsAndLeavesNoWindow) {
  EXPECT_FALSE(GetParam().create(GoneWindow(), child));
  // Keep set child before Create was tried, so child is not null here even though creation failed.
  EXPECT_EQ(child->Handle(), nullptr);
}

TEST_P(EachChildKind, FailingItFailsTheFormAndNoWindowIsLeft) {
  const HWND gone = GoneWindow();
  // The form's own handle is ignored and the child goes onto the gone window, so OnCreate returns
  // false.
  FormWithOneChild form([&](HWND) { return GetParam().create(gone, child); });
  EXPECT_FALSE(form.Create());
  EXPECT_EQ(form.Handle(), nullptr);
  EXPECT_EQ(::FindWindowExA(Host().Handle(), nullptr, formClass, nullptr), nullptr) << "the form's window is gone";
  EXPECT_EQ(form.destroyed, 0) << "OnDestroy belongs to a form that was made";
}

TEST_P(EachChildKind, MadeItIsFoundFromItsHandleAndTheFormIsNot) {
  FormWithOneChild form([&](HWND self) { return GetParam().create(self, child); });
  ASSERT_TRUE(form.Create());
  // The control's handle leads back to the very object that made it.
  EXPECT_EQ(ChildWindow::FromHandle(child->Handle()), child.get());
  EXPECT_EQ(ChildWindow::FromHandle(form.Handle()), nullptr) << "a form's user data is no child";
  ::DestroyWindow(form.Handle());
  // DestroyWindow on the form destroys its child windows too, so this one call ends both bindings.
  EXPECT_EQ(form.destroyed, 1);
  EXPECT_EQ(child->Handle(), nullptr) << "the binding ended with the window";
}

INSTANTIATE_TEST_SUITE_P(Controls, EachChildKind, ::testing::ValuesIn(childKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChildWindowFromHandle, AnswersNothingForOtherWindowsWhateverTheirUserData) {
  ASSERT_TRUE(Host().created);
  Panel panel;
  ASSERT_TRUE(panel.Create({.parent = Host().Handle(), .bounds = somewhere, .color = RGB(0, 0, 255)}));
  // A system EDIT window is given a pointer to a real ChildWindow in its user data. FromHandle
  // must still refuse it, so the lookup does not go by user data alone.
  const HWND foreign = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, Host().Handle(), nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(foreign, nullptr);
  ::SetWindowLongPtrA(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<ChildWindow*>(&panel)));
  EXPECT_EQ(ChildWindow::FromHandle(foreign), nullptr);
  // The host is a Form, not a ChildWindow. A null or destroyed handle must give null as well.
  EXPECT_EQ(ChildWindow::FromHandle(Host().Handle()), nullptr);
  EXPECT_EQ(ChildWindow::FromHandle(nullptr), nullptr);
  EXPECT_EQ(ChildWindow::FromHandle(GoneWindow()), nullptr);
  ::DestroyWindow(foreign);
}

// An own-class child that records the notifications routed to it.
class NotifiedChild : public ChildWindow {
 public:
  // Its own window class makes it a window of ours, which the form routes notifications to.
  [[nodiscard]] bool Create(HWND parent) { return CreateOwnClass("SondralNotifiedChild", parent, somewhere, 0); }
  bool OnNotify(const NMHDR& header, LRESULT& result) override {
    notifiedCode = header.code;
    // 42 must come back as the host's SendMessage result, so the form returns the child's result.
    result = 42;
    return true;
  }
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
    drawnId = item.CtlID;
    return true;
  }
  UINT notifiedCode = 0;
  UINT drawnId = 0;
};

// The host is a plain Form: whatever reaches a child's object came through Form::HandleMessage.
class FormRouting : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.created); }
  // The shared test host, a plain Form, is the parent of every control made in these tests.
  TestHost& host = Host();
};

TEST_F(FormRouting, AClickReachesTheRadioButtonsOwnHandler) {
  RadioButton radio;
  ASSERT_TRUE(radio.Create({.parent = host.Handle(), .bounds = somewhere}));
  int clicks = 0;
  radio.onClick = [&] { ++clicks; };
  ::SendMessageA(radio.Handle(), BM_CLICK, 0, 0);
  // BM_CLICK makes the button notify its parent, the host, which must pass the click to onClick
  // exactly once.
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormRouting, AnEditHearsItsChangesAndChoosesItsColours) {
  Edit edit;
  ASSERT_TRUE(edit.Create({.parent = host.Handle(), .bounds = somewhere}));
  int changes = 0;
  edit.onChange = [&] { ++changes; };
  ::SendMessageA(edit.Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("12"));
  // EM_REPLACESEL inserts "12", which changes the text; the change must reach onChange once
  // through the host.
  EXPECT_EQ(changes, 1);

  edit.SetTextColor(RGB(0, 128, 0));
  HDC dc = ::GetDC(edit.Handle());
  // The host is asked for the edit's colours as the system asks a parent. Routed to the edit, the
  // request must set its text colour on the DC and return a non-null brush.
  const LRESULT brush = ::SendMessageA(host.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(edit.Handle()));
  const COLORREF text = ::GetTextColor(dc);
  ::ReleaseDC(edit.Handle(), dc);
  EXPECT_NE(brush, 0);
  EXPECT_EQ(text, RGB(0, 128, 0));
}

TEST_F(FormRouting, NotificationsAndOwnerDrawingReachTheChild) {
  NotifiedChild child;
  ASSERT_TRUE(child.Create(host.Handle()));
  // hwndFrom names the child, idFrom is 7 and code is 1234; the host must find the child from the
  // header and hand it the code.
  NMHDR header{child.Handle(), 7, 1234};
  EXPECT_EQ(::SendMessageA(host.Handle(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 42);
  EXPECT_EQ(child.notifiedCode, 1234u);

  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 9;
  item.hwndItem = child.Handle();
  // Owner drawing goes to the child named by hwndItem, and the child's TRUE comes back as the
  // result.
  EXPECT_EQ(::SendMessageA(host.Handle(), WM_DRAWITEM, 9, reinterpret_cast<LPARAM>(&item)), TRUE);
  EXPECT_EQ(child.drawnId, 9u);

  DRAWITEMSTRUCT menuItem = item;  // a menu's item: hwndItem names a menu, never a child
  // Only the type and id change; hwndItem still holds the child's handle from the copy. drawnId
  // must stay 9, so an ODT_MENU item is not routed to the child.
  menuItem.CtlType = ODT_MENU;
  menuItem.CtlID = 11;
  ::SendMessageA(host.Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuItem));
  EXPECT_EQ(child.drawnId, 9u);
}

}  // namespace
}  // namespace sondral::win::testing
