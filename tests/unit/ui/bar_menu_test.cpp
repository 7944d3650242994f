/*
 * Tests the menu bar that BarMenuEntries builds from a BarModel and a set of BarMenuActions, read
 * back as text through DescribeMenu. In that text a checked item ends in [x], a submenu caption
 * ends in > with its items indented, and a separator is a lone -. The fixture records each action
 * by name, so tests can check which clicks ran and in what order. Other tests click entries found
 * by name and read the model back. They cover the recording-device submenu, which follows the
 * devices listed when the menu is built, and the hint and distinct name that entries carry.
 */
#include "ui/bar_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/settings_apply.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/source_printer.h"

namespace sondral {
namespace {

// Searches depth first in menu order, so an item's submenu is searched before its next sibling;
// returns the first entry of that name, or null when none has it. The pointer points into entries
// and is valid only while that vector lives.
const MenuEntry* Find(const std::vector<MenuEntry>& entries, const std::string& name) {
  for (const MenuEntry& entry : entries) {
    if (entry.name == name) return &entry;
    if (const MenuEntry* inner = Find(entry.submenu, name)) return inner;
  }
  return nullptr;
}

class BarMenu : public ::testing::Test {
 protected:
  // Declared before model, which takes both in its constructor: members are built in declaration
  // order.
  ProcessValues values;
  testing::RecordingMessageBoxes messages;
  BarModel model{values, messages};
  // Each action appends its name, and the item action appends "item" with the MenuItem's number,
  // so a test can check which actions ran and in what order.
  std::vector<std::string> calls;
  BarMenuActions actions{[this] { calls.push_back("reorient"); },
                         [this] { calls.push_back("history"); },
                         [this] { calls.push_back("exit"); },
                         [this] { calls.push_back("findSpectraLab"); },
                         [this] { calls.push_back("findTableCurve"); },
                         [this](MenuItem item) { calls.push_back("item " + std::to_string(static_cast<int>(item))); },
                         [this] { calls.push_back("quickLook"); },
                         {}};
};

TEST_F(BarMenu, ShowsItsItemsInOrderWithTheDesignedChoices) {
  RunCheckedItemActions(model);
  // With no recording devices listed, Sound Card has no submenu, and the port submenu's caption
  // names the checked port.
  EXPECT_EQ(DescribeMenu(BarMenuEntries(model, actions)),
            "ReOrient (default)\n-\n16 Bit [x]\n 8  Bit\nSound Card\n-\nPort  378 >\n  3BC\n  378 [x]\n  278\n-\n"
            "TableCurve [x]\nPeakFit\n-\nFitting\n-\nTest\n-\nMemory Check [x]\nTime Correction [x]\n-\n"
            "Advanced >\n  Find SpectraLab\n  Find TableCurve\nQuick Look\nAbout\n-\nExit\n");
}

TEST_F(BarMenu, ShowsTheChoicesOfALoadedRecord) {
  SettingsRecord record = InitialSettingsRecord();
  record.sampleSize = 1024;
  record.averaging = 6;
  record.visualChecked = 1;
  record.bit8Checked = 1;
  record.port278Checked = 1;
  record.peakFitChecked = 1;
  record.fittingChecked = 1;
  record.testChecked = 1;
  // The record's flags check 8 Bit, port 278, PeakFit, Fitting and Test, and leave Memory Check
  // and Time Correction unchecked, as the expected text shows.
  ApplyRecord(record, values.horizontalLayout, model);
  RunCheckedItemActions(model);
  EXPECT_EQ(DescribeMenu(BarMenuEntries(model, actions)),
            "ReOrient (default)\n-\n16 Bit\n 8  Bit [x]\nSound Card\n-\nPort  278 >\n  3BC\n  378\n  278 [x]\n-\n"
            "TableCurve\nPeakFit [x]\n-\nFitting [x]\n-\nTest [x]\n-\nMemory Check\nTime Correction\n-\n"
            "Advanced >\n  Find SpectraLab\n  Find TableCurve\nQuick Look\nAbout\n-\nExit\n");
}

struct DeviceMenuCase {
  const char* name;
  std::vector<std::string> devices;
  SoundDeviceChoice chosen;
  const char* expected;  // the lines from "Sound Card" to the separator after it
};

void PrintTo(const DeviceMenuCase& c, std::ostream* out) { *out << c.name; }

class RecordingDeviceMenu : public BarMenu, public ::testing::WithParamInterface<DeviceMenuCase> {};

TEST_P(RecordingDeviceMenu, ListsTheDevicesAfterSoundCardWithTheChosenOneChecked) {
  actions.recordingDevices = GetParam().devices;
  model.SetSoundDevice(GetParam().chosen);
  const std::string menu = DescribeMenu(BarMenuEntries(model, actions));
  const std::size_t from = menu.find("Sound Card");
  ASSERT_NE(from, std::string::npos);
  // Compares from Sound Card up to, but not including, the next separator, which is where the
  // device submenu appears when there is one.
  EXPECT_EQ(menu.substr(from, menu.find("-\n", from) - from), GetParam().expected);
}

// Place 0 is Default, and listed devices count from place 1; a place past the list falls back to
// Default. A name outranks the place: the second USB Audio is ticked though the place says 1. A
// name not listed ticks nothing, not even Default, and an empty name means Default.
INSTANTIATE_TEST_SUITE_P(
    Devices, RecordingDeviceMenu,
    ::testing::Values(DeviceMenuCase{"OneDeviceNoChoice", {"Line In"}, SoundDeviceChoice::AtPlace(0), "Sound Card\n"},
                      DeviceMenuCase{"TwoDevicesDefaultFirst",
                                     {"Microphone", "Line In"},
                                     SoundDeviceChoice::AtPlace(0),
                                     "Sound Card\nRecording Device >\n  Default [x]\n  Microphone\n  Line In\n"},
                      DeviceMenuCase{"StoredSecondDevice",
                                     {"Microphone", "Line In"},
                                     SoundDeviceChoice::AtPlace(2),
                                     "Sound Card\nRecording Device >\n  Default\n  Microphone\n  Line In [x]\n"},
                      DeviceMenuCase{"StoredDeviceGoneIsTheDefault",
                                     {"Microphone", "Line In"},
                                     SoundDeviceChoice::AtPlace(3),
                                     "Sound Card\nRecording Device >\n  Default [x]\n  Microphone\n  Line In\n"},
                      DeviceMenuCase{"NamedTicksItsNameWhereverItIsListed",
                                     {"Line In", "Microphone"},
                                     SoundDeviceChoice::Named("Microphone", 1, 1),
                                     "Sound Card\nRecording Device >\n  Default\n  Line In\n  Microphone [x]\n"},
                      DeviceMenuCase{"NamedSecondOfTwoEqualNames",
                                     {"USB Audio", "Line In", "USB Audio"},
                                     SoundDeviceChoice::Named("USB Audio", 2, 1),
                                     "Sound Card\nRecording Device >\n  Default\n  USB Audio\n  Line In\n"
                                     "  USB Audio [x]\n"},
                      DeviceMenuCase{"NamedNotConnectedTicksNone",
                                     {"Microphone", "Line In"},
                                     SoundDeviceChoice::Named("Headset", 1, 2),
                                     "Sound Card\nRecording Device >\n  Default\n  Microphone\n  Line In\n"},
                      DeviceMenuCase{"NamedEmptyIsTheDefault",
                                     {"Microphone", "Line In"},
                                     SoundDeviceChoice::Named("", 1, 0),
                                     "Sound Card\nRecording Device >\n  Default [x]\n  Microphone\n  Line In\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarMenu, ChoosingARecordingDeviceKeepsItsNameItsNumberAndItsPlace) {
  actions.recordingDevices = {"USB Audio", "Microphone", "USB Audio"};
  const std::vector<MenuEntry> menu = BarMenuEntries(model, actions);
  // RecordingDeviceN is the Nth listed device and RecordingDevice0 is Default, so here 3 is the
  // second USB Audio.
  const MenuEntry* second = Find(menu, "RecordingDevice3");
  ASSERT_NE(second, nullptr);
  second->onClick();
  // Stored as the name, which of the equal names it is (2), and its place (3).
  EXPECT_EQ(model.SoundDevice(), SoundDeviceChoice::Named("USB Audio", 2, 3));
  EXPECT_TRUE(second->checked());
  EXPECT_FALSE(Find(menu, "RecordingDevice1")->checked()) << "the first of the same name";
  EXPECT_FALSE(Find(menu, "RecordingDevice0")->checked());
  Find(menu, "RecordingDevice0")->onClick();
  EXPECT_EQ(model.SoundDevice(), SoundDeviceChoice::Named("", 1, 0)) << "the default, by its empty name";
}

// The menu is built each time it opens, from the devices listed then.
TEST_F(BarMenu, ListsTheDevicesPresentWhenItOpensAndFollowsTheChosenName) {
  actions.recordingDevices = {"Microphone", "Line In"};
  // Chooses Line In at place 2. The menu is a temporary that lasts to the end of this statement,
  // so Find's pointer is used before the vector is destroyed.
  Find(BarMenuEntries(model, actions), "RecordingDevice2")->onClick();
  actions.recordingDevices = {"Line In", "Headset"};  // the microphone unplugged, a headset plugged in
  const std::vector<MenuEntry> menu = BarMenuEntries(model, actions);
  EXPECT_EQ(Find(menu, "RecordingDevice2")->Caption(), "Headset");
  // Line In has moved from place 2 to place 1 and is still ticked by its name, and building the
  // menu rewrote the stored place to match.
  EXPECT_TRUE(Find(menu, "RecordingDevice1")->checked());
  EXPECT_FALSE(Find(menu, "RecordingDevice2")->checked());
  EXPECT_EQ(model.SoundDevice(), SoundDeviceChoice::Named("Line In", 1, 1)) << "its place now, for byte 394";
  // A record's place, once the system lists its devices, becomes the name found there.
  model.SetSoundDevice(SoundDeviceChoice::AtPlace(2));
  (void)BarMenuEntries(model, actions);
  EXPECT_EQ(model.SoundDevice(), SoundDeviceChoice::Named("Headset", 1, 2));
}

// Every item with its stored hint, submenus included; items without one have none.
std::string DescribeHints(const std::vector<MenuEntry>& entries) {
  std::string text;
  for (const MenuEntry& entry : entries) {
    // Hints are shown verbatim between quotes, so their leading and trailing spaces count.
    if (!entry.hint.empty()) text += entry.name + ":'" + entry.hint + "'\n";
    text += DescribeHints(entry.submenu);
  }
  return text;
}

TEST_F(BarMenu, KeepsTheItemsHintsWithTheItems) {
  // Only four items carry hints, kept exactly as stored, spaces and spelling included.
  EXPECT_EQ(DescribeHints(BarMenuEntries(model, actions)),
            "ReOrient:' ReOrient Form '\nBit16:' ADC  Resolution '\nBit8:' ADC  Resolution '\n"
            "PortAdress:' ADC Port Adress '\n");
}

TEST_F(BarMenu, ItemsRunTheirActions) {
  const std::vector<MenuEntry> menu = BarMenuEntries(model, actions);
  for (const char* name :
       {"ReOrient", "About", "Exit", "FindSpectraLab", "FindTableCurve", "Test", "Port3BC", "QuickLook"}) {
    const MenuEntry* entry = Find(menu, name);
    ASSERT_NE(entry, nullptr) << name;
    entry->onClick();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"reorient", "history", "exit", "findSpectraLab", "findTableCurve",
                                             "item 8", "item 2", "quickLook"}));
  // Test's click both reports the item and toggles its check: the first click sets it and the
  // second clears it.
  EXPECT_TRUE(model.MenuChecked(MenuItem::Test));
  EXPECT_EQ(model.PortCaption(), "Port  3BC");
  // Choosing a port changes both the submenu's caption and the base port in the shared process
  // values.
  EXPECT_EQ(values.ports.basePort, 0x3BC);
  Find(menu, "Test")->onClick();
  EXPECT_FALSE(model.MenuChecked(MenuItem::Test));
}

// The names of every item, submenus included, in menu order.
void CollectNames(const std::vector<MenuEntry>& entries, std::vector<std::string>& names) {
  for (const MenuEntry& entry : entries) {
    names.push_back(entry.name);
    CollectNames(entry.submenu, names);
  }
}

TEST_F(BarMenu, EveryItemAndSeparatorHasANameOfItsOwn) {
  actions.recordingDevices = {"Microphone", "Line In"};
  std::vector<std::string> names;
  CollectNames(BarMenuEntries(model, actions), names);
  std::vector<std::string> empty;
  std::vector<std::string> repeated;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Empty names are recorded by position, since a name cannot identify them.
    if (names[i].empty()) empty.push_back(std::to_string(i));
    // Counting only the names before i flags every later copy, so a name used three times is
    // listed twice.
    if (std::count(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) > 0) {
      repeated.push_back(names[i]);
    }
  }
  EXPECT_EQ(names.size(), 32u);  // submenus counted: 24 top-level items, 3 devices, 3 ports, 2 searches
  EXPECT_TRUE(empty.empty()) << "unnamed at " << ::testing::PrintToString(empty);
  EXPECT_TRUE(repeated.empty()) << ::testing::PrintToString(repeated);
}

}  // namespace
}  // namespace sondral
