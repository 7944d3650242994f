// Finding the chosen recording device among those the system lists at START: by name and number, or, for a record
// without the name, by byte 394's place.
#include "acquisition/sound_device.h"

#include <gtest/gtest.h>

#include "tests/fakes/source_printer.h"

namespace sondral {
namespace {

// One row of the table: the stored choice, the names the system lists now, and the 1-based place
// expected back. Here 0 is what the default rows give, and nullopt is a device that is missing.
struct PlaceCase {
  const char* name;
  SoundDeviceChoice chosen;
  std::vector<std::string> listed;
  std::optional<int> place;  // nothing: not connected
};

// gtest prints a parameter through PrintTo in failure messages, so only the row's name is shown.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class SoundDeviceFound : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SoundDeviceFound, AtItsPlaceNow) {
  // The expectation is a std::optional, so nullopt and place 0 are distinct outcomes.
  EXPECT_EQ(SoundDevicePlace(GetParam().chosen, GetParam().listed), GetParam().place);
}

// The name goes first and the stored number picks among equal names, so the stored place only
// matters for rows without a name. Named("USB Audio", 2, 2) skips the "USB Audio" at place 1 and
// finds the second one at place 3. "Line In" chosen at 3 is found at 2 once an earlier device is
// gone. Asking for a second "USB Audio" when only one is listed gives nullopt. Blanks and tabs
// around a listed name are ignored. The lambda turns each row's name into the test's suffix, so
// names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Choices, SoundDeviceFound,
    ::testing::Values(
        PlaceCase{"ByName", SoundDeviceChoice::Named("Line In", 1, 1), {"Microphone", "Line In"}, 2},
        PlaceCase{"SecondOfTwoEqualNames",
                  SoundDeviceChoice::Named("USB Audio", 2, 2),
                  {"USB Audio", "Microphone", "USB Audio"},
                  3},
        PlaceCase{"FirstOfTwoEqualNames",
                  SoundDeviceChoice::Named("USB Audio", 1, 3),
                  {"Microphone", "USB Audio", "USB Audio"},
                  2},
        // Chosen as the third device; the first was unplugged since, so the system's place 3 is now past the list
        // and place 2 another device.
        PlaceCase{"EarlierDeviceUnplugged", SoundDeviceChoice::Named("Line In", 1, 3), {"Microphone", "Line In"}, 2},
        PlaceCase{"NotConnected", SoundDeviceChoice::Named("Headset", 1, 2), {"Microphone", "Line In"}, std::nullopt},
        PlaceCase{"OnlyOneOfThatNameLeft", SoundDeviceChoice::Named("USB Audio", 2, 3), {"USB Audio"}, std::nullopt},
        PlaceCase{"NoDeviceAtAll", SoundDeviceChoice::Named("Line In", 1, 1), {}, std::nullopt},
        PlaceCase{"NamesCompareWithoutTheirCase", SoundDeviceChoice::Named("line in", 1, 1), {"Line In"}, std::nullopt},
        PlaceCase{"BlanksAroundANameDoNotCount", SoundDeviceChoice::Named("Line In", 1, 1), {" Line In\t"}, 1},
        PlaceCase{"EmptyNameIsTheDefault", SoundDeviceChoice::Named("", 1, 2), {"Microphone", "Line In"}, 0},
        PlaceCase{"EmptyNameWithoutDevices", SoundDeviceChoice::Named("", 1, 0), {}, 0},
        PlaceCase{"NoKeyUsesByte394", SoundDeviceChoice::AtPlace(2), {"Microphone", "Line In"}, 2},
        PlaceCase{"NoKeyPlacePastTheListIsTheDefault", SoundDeviceChoice::AtPlace(3), {"Microphone", "Line In"}, 0},
        PlaceCase{"NoKeyPlaceZeroIsTheDefault", SoundDeviceChoice::AtPlace(0), {"Microphone"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ListedDeviceChoice turns a 1-based pick in the list into the choice that is stored: the name,
// its count among equal names from the top, and the place itself.
TEST(SoundDeviceChosen, FromTheListByItsNameItsNumberAndItsPlace) {
  const std::vector<std::string> listed{"USB Audio", "Microphone", "USB Audio"};
  // Place 0 gives the empty-named default, with place 0 kept.
  EXPECT_EQ(ListedDeviceChoice(listed, 0), SoundDeviceChoice::Named("", 1, 0));
  EXPECT_EQ(ListedDeviceChoice(listed, 1), SoundDeviceChoice::Named("USB Audio", 1, 1));
  EXPECT_EQ(ListedDeviceChoice(listed, 2), SoundDeviceChoice::Named("Microphone", 1, 2));
  EXPECT_EQ(ListedDeviceChoice(listed, 3), SoundDeviceChoice::Named("USB Audio", 2, 3));
  // Place 4 is one past the three names, so it falls back to the same default as place 0.
  EXPECT_EQ(ListedDeviceChoice(listed, 4), SoundDeviceChoice::Named("", 1, 0)) << "past the list: the default";
  // Round trip: every place from 0 to the list's size maps back to itself. A choice made from a
  // list is found again while that list is unchanged.
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(SoundDevicePlace(ListedDeviceChoice(listed, k), listed), k) << k;
}

TEST(SoundDeviceChosen, NotConnectedSaysWhichDevice) {
  // The device name is put unchanged into a fixed sentence.
  EXPECT_EQ(NotConnectedText("USB Audio CODEC"), "The sound input USB Audio CODEC is not connected.");
}

}  // namespace
}  // namespace sondral
