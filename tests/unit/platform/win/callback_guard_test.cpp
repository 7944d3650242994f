// An exception thrown in a handler of ours never unwinds through the system's frames (the release's unwinder
// cannot pass them): the one trampoline catches it, the application's exception display shows it, and the
// window goes on answering.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "tests/fakes/test_host.h"
#include "wingui/application.h"
#include "wingui/form.h"
#include "wingui/timer.h"

namespace sondral::win {
namespace {

constexpr char title[] = "Guard Test";
constexpr UINT throwStd = WM_APP;
constexpr UINT throwOther = WM_APP + 1;
constexpr UINT answer = WM_APP + 2;

class ThrowingForm : public Form {
 public:
  ThrowingForm() {
    created = Create({.className = "SondralThrowingForm",
                      .caption = "Throwing form",
                      .style = WS_POPUP | WS_VISIBLE,
                      .bounds = RectAt(500, 40, 200, 100),
                      .background = RGB(192, 192, 192)});
  }
  bool created = false;
  bool throwOnPaint = false;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == throwStd) throw std::runtime_error("The handler failed");
    if (message == throwOther) throw 42;
    if (message == answer) return 42;
    return Form::HandleMessage(message, wParam, lParam);
  }
  void OnPaint(HDC) override {
    if (std::exchange(throwOnPaint, false)) throw std::runtime_error("The paint failed");
  }
};

// Waits on its own thread for the application's exception display, reads its text and closes it.
class DisplayWatcher {
 public:
  DisplayWatcher() : thread_([this] { Watch(); }) {}
  DisplayWatcher(const DisplayWatcher&) = delete;
  DisplayWatcher& operator=(const DisplayWatcher&) = delete;
  ~DisplayWatcher() {
    if (thread_.joinable()) thread_.join();
  }

  // The text shown, once the display has been closed; nothing when none came within ten seconds.
  std::optional<std::string> Shown() {
    thread_.join();
    return shown_;
  }

 private:
  void Watch() {
    for (int tries = 0; tries < 500; ++tries) {
      if (HWND box = ::FindWindowA("#32770", title)) {
        char text[256] = {};
        ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message box's text control
        shown_ = text;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::optional<std::string> shown_;
  std::thread thread_;
};

struct GuardCase {
  const char* name;
  void (*provoke)(ThrowingForm& form, Timer& timer);
  const char* shown;
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class CallbackGuard : public ::testing::TestWithParam<GuardCase> {
 protected:
  // One application and one form for the whole suite: creating a top-level window costs seconds under Wine.
  static void SetUpTestSuite() {
    application_.emplace();
    ASSERT_TRUE(application_->Initialize());
    application_->SetTitle(title);
    form_.emplace();
    ASSERT_TRUE(form_->created);
    testing::PumpFor(100);
  }
  static void TearDownTestSuite() {
    form_.reset();
    application_.reset();
  }
  inline static std::optional<Application> application_;
  inline static std::optional<ThrowingForm> form_;
};

const GuardCase guardCases[] = {
    {"window_procedure", [](ThrowingForm& form, Timer&) { ::SendMessageA(form.Handle(), throwStd, 0, 0); },
     "The handler failed"},
    {"not_a_std_exception", [](ThrowingForm& form, Timer&) { ::SendMessageA(form.Handle(), throwOther, 0, 0); },
     "Unknown exception"},
    {"paint",
     [](ThrowingForm& form, Timer&) {
       form.throwOnPaint = true;
       ::InvalidateRect(form.Handle(), nullptr, TRUE);
       ::UpdateWindow(form.Handle());
     },
     "The paint failed"},
    {"timer",
     [](ThrowingForm&, Timer& timer) {
       timer.SetEnabled(true);
       testing::PumpFor(300);
     },
     "The timer failed"},
};

TEST_P(CallbackGuard, ShowsTheExceptionAndTheWindowGoesOn) {
  ThrowingForm& form = *form_;
  Timer timer(20, [&timer] {
    timer.SetEnabled(false);
    throw std::runtime_error("The timer failed");
  });
  DisplayWatcher watcher;
  GetParam().provoke(form, timer);
  EXPECT_EQ(watcher.Shown(), std::optional<std::string>(GetParam().shown));
  EXPECT_FALSE(::GetUpdateRect(form.Handle(), nullptr, FALSE)) << "a failed paint still validates the window";

  testing::PumpFor(100);
  EXPECT_TRUE(::IsWindow(form.Handle()));
  EXPECT_EQ(::SendMessageA(form.Handle(), answer, 0, 0), 42);
  EXPECT_EQ(::FindWindowA("#32770", title), nullptr) << "one display per exception";
}

INSTANTIATE_TEST_SUITE_P(Handlers, CallbackGuard, ::testing::ValuesIn(guardCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sondral::win
