/*
 * Tests a typed channel-number entry: after Start with a channel count, digit keys build up a
 * prompt, Enter picks a zero-based channel, Escape cancels, Backspace takes a digit back, and
 * other keys are passed on as not taken. The parameterized cases feed a key sequence and check
 * that every key but the last is Typing or Refused. They also check the prompt just before the
 * last key, the last key's outcome, the chosen index, and whether the entry is still active. A
 * separate test checks that nothing is taken before Start and that Start begins from an empty
 * prompt.
 */
#include "viewer/channel_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondral {
namespace {

using Outcome = ChannelEntry::Outcome;

// These are key codes. Main-row digits arrive as their character codes '0' to '9', and the keypad
// digits follow numpad0 in order, so numpad0 + 7 is keypad 7.
constexpr std::uint32_t backspace = 0x08;
constexpr std::uint32_t enter = 0x0D;
constexpr std::uint32_t escape = 0x1B;
constexpr std::uint32_t numpad0 = 0x60;

// One key sequence and the state it should end in. Only the last key's outcome is strict; the
// earlier keys just must not end the entry.
struct EntryCase {
  const char* name;
  std::size_t channels;
  std::vector<std::uint32_t> keys;  // the last one's outcome and the prompt before it are checked
  Outcome last;
  std::string promptBefore;
  // Zero-based, one below the typed number: typing 250 chooses 249.
  std::size_t chosen = 0;  // when the last is Chosen
};

// Lets gtest show a failing case by its name rather than by its bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class TypedChannel : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TypedChannel, EndsAsTheKeysSay) {
  const EntryCase& c = GetParam();
  ChannelEntry entry;
  entry.Start(c.channels);
  // Feeds every key but the last.
  for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
    const Outcome outcome = entry.Key(c.keys[i]);
    // A refused key leaves the entry open, so a leading zero or a digit too many can sit in the
    // middle of a sequence.
    EXPECT_TRUE(outcome == Outcome::Typing || outcome == Outcome::Refused) << i;
  }
  EXPECT_EQ(entry.Prompt(), c.promptBefore);
  EXPECT_EQ(entry.Key(c.keys.back()), c.last);
  if (c.last == Outcome::Chosen) {
    EXPECT_EQ(entry.Chosen(), c.chosen);
  }
  // Only Chosen and Cancelled close the entry. After Typing, Refused or NotTaken it is still
  // active.
  EXPECT_EQ(entry.Active(), c.last != Outcome::Chosen && c.last != Outcome::Cancelled);
}

// With 300 channels, a fourth digit is refused because 300 has only three. 301 is typed but
// refused on Enter and stays in the prompt. Enter with no digits, a leading '0' and Backspace on
// an empty prompt are refused too. 65535 checks the largest count.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedChannel,
    ::testing::Values(
        EntryCase{"MainRowDigits",
                  300,
                  {'2', '5', '0', enter},
                  Outcome::Chosen,
                  "Type a channel number from 1 to 300, then Enter: 250",
                  249},
        EntryCase{"KeypadDigits",
                  300,
                  {numpad0 + 1, numpad0 + 7, enter},
                  Outcome::Chosen,
                  "Type a channel number from 1 to 300, then Enter: 17",
                  16},
        EntryCase{"TheLastChannel",
                  65535,
                  {'6', '5', '5', '3', '5', enter},
                  Outcome::Chosen,
                  "Type a channel number from 1 to 65535, then Enter: 65535",
                  65534},
        EntryCase{"BackspaceTakesTheLastDigitBack",
                  300,
                  {'2', '9', backspace, '1', enter},
                  Outcome::Chosen,
                  "Type a channel number from 1 to 300, then Enter: 21",
                  20},
        EntryCase{"BeyondTheLastChannel",
                  300,
                  {'3', '0', '1', enter},
                  Outcome::Refused,
                  "Type a channel number from 1 to 300, then Enter: 301"},
        EntryCase{"NoDigitYet", 300, {enter}, Outcome::Refused, "Type a channel number from 1 to 300, then Enter: "},
        EntryCase{"NoLeadingZero", 300, {'0'}, Outcome::Refused, "Type a channel number from 1 to 300, then Enter: "},
        EntryCase{"NoMoreDigitsThanTheCountHas",
                  300,
                  {'1', '2', '3', '4'},
                  Outcome::Refused,
                  "Type a channel number from 1 to 300, then Enter: 123"},
        EntryCase{"BackspaceOnNothing",
                  300,
                  {backspace},
                  Outcome::Refused,
                  "Type a channel number from 1 to 300, then Enter: "},
        EntryCase{"EscapeGivesUp",
                  300,
                  {'4', escape},
                  Outcome::Cancelled,
                  "Type a channel number from 1 to 300, then Enter: 4"},
        EntryCase{"OtherKeysAreTheWindows",
                  300,
                  {'4', 0x24},
                  Outcome::NotTaken,
                  "Type a channel number from 1 to 300, then Enter: 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Before Start the entry is inactive, and even Escape is not taken.
TEST(ChannelEntry, TakesNoKeyUntilStartedAndStartsAfresh) {
  ChannelEntry entry;
  EXPECT_FALSE(entry.Active());
  EXPECT_EQ(entry.Key('1'), Outcome::NotTaken);
  EXPECT_EQ(entry.Key(escape), Outcome::NotTaken);
  entry.Start(40);
  EXPECT_EQ(entry.Key('3'), Outcome::Typing);
  EXPECT_EQ(entry.Key(escape), Outcome::Cancelled);
  // A cancelled entry takes no keys until it is started again.
  EXPECT_EQ(entry.Key('3'), Outcome::NotTaken);
  entry.Start(40);
  // The earlier '3' is gone: Start clears the digits.
  EXPECT_EQ(entry.Prompt(), "Type a channel number from 1 to 40, then Enter: ");
  EXPECT_EQ(entry.Key('4'), Outcome::Typing);
  EXPECT_EQ(entry.Key('0'), Outcome::Typing);
  EXPECT_EQ(entry.Key(enter), Outcome::Chosen);
  // Typing 40 out of 40 channels chooses index 39, the last one.
  EXPECT_EQ(entry.Chosen(), 39u);
}

}  // namespace
}  // namespace sondral
