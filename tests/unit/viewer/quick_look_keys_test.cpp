/*
 * Table test of QuickLookKeyCommand: each case gives a key code, the Control and Shift state, and
 * the command expected, with None for keys that do nothing.
 */
#include "viewer/quick_look_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace sondral {
namespace {

struct KeyCase {
  const char* name;
  std::uint32_t key;
  bool control;
  QuickLookCommand command;
  // Defaults to false and sits last, so most cases can leave it out.
  bool shift = false;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class QuickLookKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QuickLookKeys, MapToTheirCommands) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(QuickLookKeyCommand(c.key, c.control, c.shift), c.command);
}

using enum QuickLookCommand;

// Escape, Home and both plus and minus keys give the same command with or without Control. The
// letters O, C and S act only with Control, and Control+Shift+C copies the picture instead of the
// fit. The keypad divide code must not be taken for a letter, even with Control held.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickLookKeys,
    ::testing::Values(KeyCase{"Escape", 0x1B, false, Close}, KeyCase{"CtrlEscapeStillCloses", 0x1B, true, Close},
                      KeyCase{"Home", 0x24, false, ShowAll}, KeyCase{"CtrlHome", 0x24, true, ShowAll},
                      KeyCase{"KeypadPlus", 0x6B, false, ZoomIn}, KeyCase{"MainPlus", 0xBB, false, ZoomIn},
                      KeyCase{"KeypadMinus", 0x6D, false, ZoomOut}, KeyCase{"MainMinus", 0xBD, false, ZoomOut},
                      KeyCase{"CtrlPlus", 0xBB, true, ZoomIn}, KeyCase{"CtrlO", 'O', true, Open},
                      KeyCase{"OAloneIsNothing", 'O', false, None}, KeyCase{"CtrlC", 'C', true, CopyFit},
                      KeyCase{"CAloneIsNothing", 'C', false, None}, KeyCase{"KeypadDivideIsNoLetter", 0x6F, true, None},
                      KeyCase{"End", 0x23, false, None}, KeyCase{"Space", 0x20, false, None},
                      KeyCase{"Enter", 0x0D, true, None}, KeyCase{"F1", 0x70, false, None},
                      KeyCase{"CtrlV", 'V', true, None}, KeyCase{"CtrlShiftC", 'C', true, CopyPicture, true},
                      KeyCase{"ShiftCAloneIsNothing", 'C', false, None, true}, KeyCase{"CtrlS", 'S', true, SaveSample},
                      KeyCase{"SAloneIsNothing", 'S', false, None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sondral
