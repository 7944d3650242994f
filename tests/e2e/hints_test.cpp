// Hints as a user meets them: the pointer rests on a part of a window of the real program, and either that part's
// designed hint shows (its text and size read back from the hint window) or none does; never another text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win/unique_handle.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/real_input.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

constexpr char hintClass[] = "SondralHintWindow";
constexpr DWORD hintShowsWithinMs = 2000;  // the pause is 100 ms; a loaded bench is slow
constexpr DWORD noHintWatchMs = 800;

struct ShownHint {
  std::string text;
  RECT rect;
};

// The hint the process shows now, if any.
std::optional<ShownHint> VisibleHint(DWORD processId) {
  const HWND hint = WaitForWindowOf(processId, hintClass, 0);
  if (!hint) return std::nullopt;
  ShownHint shown{WindowText(hint), {}};
  ::GetWindowRect(hint, &shown.rect);
  return shown;
}

// The size the hint window takes for a text: the text in the system's GUI font with a small margin.
SIZE HintSizeFor(const std::string& text) {
  HDC screen = ::GetDC(nullptr);
  SIZE size{};
  {
    const win::SelectionGuard font(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
  }
  ::ReleaseDC(nullptr, screen);
  return {size.cx + 6, size.cy + 4};
}

struct RestingPlace {
  const char* part;
  int x, y;          // in the client area of the window under test
  const char* hint;  // "" : none
};

// The hint shown now below the pointer where it rests: a hint still showing for the previous part stands elsewhere.
std::optional<ShownHint> HintAtPointer(DWORD processId) {
  std::optional<ShownHint> shown = VisibleHint(processId);
  POINT cursor{};
  ::GetCursorPos(&cursor);
  if (shown && shown->rect.left == cursor.x && shown->rect.top == cursor.y + 20) return shown;
  return std::nullopt;
}

// Rests the pointer on the point and checks what shows: the expected hint with its size, or no hint at all.
void ExpectHintAt(DWORD processId, HWND window, const RestingPlace& place) {
  SCOPED_TRACE(place.part);
  PointerTo(ScreenPointOf(window, place.x, place.y));
  const std::string expected = place.hint;
  if (expected.empty()) {
    WaitUntil([&] { return !VisibleHint(processId).has_value(); }, hintShowsWithinMs);  // the last part's goes
    std::optional<ShownHint> shown;
    EXPECT_FALSE(WaitUntil([&] { return (shown = VisibleHint(processId)).has_value(); }, noHintWatchMs))
        << "shown: '" << (shown ? shown->text : "") << "'";
    return;
  }
  std::optional<ShownHint> shown;
  WaitUntil([&] { return (shown = HintAtPointer(processId)).has_value(); }, hintShowsWithinMs);
  ASSERT_TRUE(shown.has_value()) << "no hint below the pointer; visible: '"
                                 << VisibleHint(processId).value_or(ShownHint{}).text << "'";
  EXPECT_EQ(shown->text, expected);
  const SIZE size = HintSizeFor(expected);
  EXPECT_EQ(shown->rect.right - shown->rect.left, size.cx);
  EXPECT_EQ(shown->rect.bottom - shown->rect.top, size.cy);
}

// Points of the bar's client area in its horizontal layout (blocks at x = 12, 80, 148; controls inside them).
const RestingPlace barPlaces[] = {
    {"frame top left", 1, 1, ""},
    {"frame bottom", 100, 71, ""},
    {"frame right", 227, 36, ""},
    {"left grip", 7, 36, " Use Mouse "},
    {"right grip", 221, 36, " Use Mouse "},
    {"value block between its fields", 13, 30, ""},
    {"frequency field", 12 + 34, 2 + 9, " Sampling Frequency "},
    {"sample size field", 12 + 34, 2 + 25, " Sample Size "},
    {"averaging field", 12 + 34, 2 + 41, " Averaging "},
    {"live input field", 12 + 34, 2 + 58, " Current Input Value "},
    {"Visual radio button", 80 + 8, 2 + 10, " Visual  Analysis "},
    {"Spectral radio button", 80 + 8, 2 + 26, " Spectral  Analysis "},
    {"Functional radio button", 80 + 8, 2 + 42, " Functional  Analysis "},
    {"SpecFun radio button", 80 + 8, 2 + 58, " Spectral + Functional  Analysis "},
    {"Visual button", 80 + 40, 2 + 10, " View Time Series "},
    {"Spectral button", 80 + 40, 2 + 26, " View Spectrum "},
    {"Function button", 80 + 40, 2 + 42, " View Function "},
    {"SpecFun button", 80 + 40, 2 + 58, " View Selected Analysis "},
    {"analysis block's edge", 80 + 66, 2 + 30, ""},
    {"About button", 148 + 13, 2 + 13, " I'm  Answering "},
    {"Hide button", 148 + 34, 2 + 13, " Hide "},
    {"Exit button", 148 + 55, 2 + 13, " It's Time to Go "},
    {"command block between its buttons", 148 + 34, 2 + 34, ""},
    {"START", 148 + 34, 2 + 55, " 16 - Bit  ADC "},
};

TEST(Hints, EveryPartOfTheBarShowsItsDesignedHintOrNone) {
  SondralFolder folder;
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  for (const RestingPlace& place : barPlaces) ExpectHintAt(sondral.Id(), bar, place);
  PointerTo({5, 1000});
  EXPECT_TRUE(WaitUntil([&] { return !VisibleHint(sondral.Id()); }, hintShowsWithinMs)) << "gone with the pointer";
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
}

// Points of the About window (465 x 256, an ellipse; the portrait at 45, 37, 132 x 182).
const RestingPlace aboutPlaces[] = {
    {"background", 400, 175, " Click to Close "},
    {"background left", 30, 128, " Click to Close "},
    {"portrait", 45 + 66, 37 + 91, " Click to Close "},
    {"maker's name", 185, 33, " Click to Close "},
    {"build", 190, 132, " Click to Close "},
    {"memory caption", 185, 173, " Click to Close "},
    {"mail address", 200, 94, " Mail to the author "},
    {"web address", 200, 114, " Look for something new "},
};

TEST(Hints, EveryPartOfTheAboutWindowShowsItsDesignedHint) {
  SondralFolder folder;
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  Click(PanelControlAt(bar, "SondralSpeedButton", 3, 3), 5, 5);  // " I'm  Answering "
  const HWND about = WaitForWindowOf(sondral.Id(), "TAboutForm2");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(WaitUntilPainted(about));
  for (const RestingPlace& place : aboutPlaces) ExpectHintAt(sondral.Id(), about, place);
  ExpectHintAt(sondral.Id(), bar, {"the bar meanwhile", 7, 36, ""});
  EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
}

TEST(Hints, TheFarewellSplashShowsNone) {
  SondralFolder folder;
  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  PointerTo({5, 1000});
  ::PostMessageA(bar, WM_CLOSE, 0, 0);
  HWND splash = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (splash = sondral.FarewellSplash()) != nullptr; }, 10000));
  // Beside the picture; the first movement over the splash closes it, and no hint may show on the way.
  PointerTo(ScreenPointOf(splash, 161, 20));
  EXPECT_FALSE(WaitUntil([&] { return VisibleHint(sondral.Id()).has_value(); }, noHintWatchMs));
  EXPECT_EQ(sondral.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace sondral::e2e
