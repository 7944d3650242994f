// The sound card as a choice of the bar and of the record: bytes 393..395, the radio group, the rate stepping.
#include <gtest/gtest.h>

#include "settings/settings_apply.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/source_printer.h"
#include "ui/bar_menu.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

// The members are built in declaration order, so values and messages exist before bar takes
// references to them. Moving bar above them would hand it unbuilt objects.
class SoundCardSettings : public ::testing::Test {
 protected:
  ProcessValues values;
  testing::RecordingMessageBoxes messages;
  BarModel bar{values, messages};

  // A 16-bit converter record on port 378, with spectral mode and TableCurve checked. The sound
  // bytes 393..395 keep the zeros of the initial record.
  static SettingsRecord ConverterRecord() {
    SettingsRecord record = InitialSettingsRecord();
    record.horizontal = 1;
    record.samplingFrequency = 23166;
    record.sampleSize = 4096;
    record.averaging = 6;
    record.spectralChecked = 1;
    record.bit16Checked = 1;
    record.port378Checked = 1;
    record.tableCurveChecked = 1;
    return record;
  }
  // Applies a record into the process values and the bar together, as one load.
  void Load(const SettingsRecord& record) {
    ApplyLoadedSettings(record, {values.samplingFrequency, values.sampleSize, values.averaging}, values.settings,
                        values.horizontalLayout, bar);
  }
  SettingsRecord Saved() {
    // Starting from the loaded settings keeps whatever FillRecord does not write, so a saved image
    // can be compared byte for byte with the loaded one.
    SettingsRecord saved = values.settings;
    FillRecord(bar, values.horizontalLayout, saved);
    return saved;
  }
};

TEST_F(SoundCardSettings, ARecordFromBeforeLoadsAsAConverterRecordAndSavesTheSameBytes) {
  const SettingsRecord old = ConverterRecord();  // bytes 393..395 are 0
  Load(old);
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Bit16));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::SoundCard));
  EXPECT_EQ(bar.StartHint(), " 16 - Bit  ADC ");
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "23166");
  EXPECT_TRUE(bar.AveragingEnabled());
  EXPECT_EQ(bar.ChosenSource(), Source::Converter(16, 23166));
  // A record whose sound bytes are zero saves back to the same image, so a load followed by a save
  // leaves such a file unchanged.
  EXPECT_EQ(ToImage(Saved()), ToImage(old));
  bar.ClickMenuItem(MenuItem::SoundCard);
  EXPECT_EQ(bar.ChosenSource(), Source::SoundCard(0, 44100)) << "not the stored 0: that byte meant nothing then";
}

TEST_F(SoundCardSettings, TheSoundCardsChoiceRoundTripsAndLooksLikeA16BitRecord) {
  SettingsRecord stored = ConverterRecord();
  stored.soundSource = 1;
  stored.soundDevice = 2;
  stored.soundRateIndex = 3;  // 22050 Hz
  stored.samplingFrequency = 22050;
  Load(stored);
  EXPECT_TRUE(bar.MenuChecked(MenuItem::SoundCard));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Bit16));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Bit8));
  EXPECT_EQ(bar.StartHint(), " Sound Card ");
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "22050");
  EXPECT_EQ(values.samplingFrequency, 22050);
  EXPECT_EQ(bar.ChosenSource(), Source::SoundCard(2, 22050));
  EXPECT_FALSE(bar.AveragingEnabled());
  EXPECT_EQ(bar.SoundDevice(), SoundDeviceChoice::AtPlace(2));

  // Saving with the card chosen writes its choice into bytes 393..395 and still sets the Bit16
  // byte, so the other fields read as the 16-bit converter's. The whole image matches the stored
  // one because ConverterRecord already set bit16Checked.
  const RecordImage image = ToImage(Saved());
  EXPECT_EQ(image[393], 1);
  EXPECT_EQ(image[394], 2);
  EXPECT_EQ(image[395], 3);
  EXPECT_EQ(image[412], 1) << "Bit16, for an earlier Sondral";
  EXPECT_EQ(image[413], 0) << "Bit8";
  EXPECT_EQ(image, ToImage(stored));
}

TEST_F(SoundCardSettings, ChoosingTheCardWritesItsBytesAndTheConverterKeepsThem) {
  Load(ConverterRecord());
  // Bit8 is chosen first, so the later checks show that picking the card saves Bit16 and not the
  // converter that was checked before it.
  bar.ClickMenuItem(MenuItem::Bit8);
  bar.SetSoundDevice(SoundDeviceChoice::AtPlace(1));
  bar.ClickMenuItem(MenuItem::SoundCard);
  // One right press from the card's 44100 Hz reaches 48000 Hz. Counting from index 0, the rate
  // list runs 8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000, so 48000 Hz is index 6.
  bar.StepFrequency(MouseButton::Right);  // 48000 Hz
  SettingsRecord saved = Saved();
  EXPECT_EQ(saved.soundSource, 1);
  EXPECT_EQ(saved.soundDevice, 1);
  EXPECT_EQ(saved.soundRateIndex, 6);
  EXPECT_EQ(saved.samplingFrequency, 48000);
  EXPECT_EQ(saved.bit16Checked, 1);
  EXPECT_EQ(saved.bit8Checked, 0);

  // Back on the 8-bit converter, the source byte returns to 0 and the frequency field shows 830000
  // instead of the card's rate.
  bar.ClickMenuItem(MenuItem::Bit8);
  saved = Saved();
  EXPECT_EQ(saved.soundSource, 0);
  EXPECT_EQ(saved.bit8Checked, 1);
  EXPECT_EQ(saved.bit16Checked, 0);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "830000");
}

// An earlier Sondral reads every field but the spare bytes 393..395.
TEST_F(SoundCardSettings, ASoundCardRecordIsASixteenBitConverterRecordToAReaderOfTheOtherFields) {
  Load(ConverterRecord());
  bar.ClickMenuItem(MenuItem::SoundCard);
  // Zeroing the three sound bytes leaves what an earlier reader sees of a record saved with the
  // card chosen.
  SettingsRecord asRead = Saved();
  asRead.soundSource = 0;
  asRead.soundDevice = 0;
  asRead.soundRateIndex = 0;
  ProcessValues otherValues;
  // A second bar, on its own values, loads that record. It shares messages with the fixture's bar,
  // so the final check also covers anything this load shows.
  BarModel other{otherValues, messages};
  ApplyLoadedSettings(asRead, {otherValues.samplingFrequency, otherValues.sampleSize, otherValues.averaging},
                      otherValues.settings, otherValues.horizontalLayout, other);
  EXPECT_TRUE(other.MenuChecked(MenuItem::Bit16));
  EXPECT_EQ(other.StartHint(), " 16 - Bit  ADC ");
  EXPECT_EQ(other.FieldText(NumericField::Frequency), "23166") << "the converter's rate for averaging 6, not 44100";
  EXPECT_EQ(other.FieldText(NumericField::Averaging), "6");
  // The saved samplingFrequency held the card's 44100, yet loading it as a converter record shows
  // no message box.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SoundCardSettings, ARateIndexPastTheListGivesTheDefault) {
  SettingsRecord stored = ConverterRecord();
  stored.soundSource = 1;
  // Index 8 is one past the last rate, 96000 at index 7. The load falls back to 44100, and the
  // save rewrites the index to the default.
  stored.soundRateIndex = 8;
  Load(stored);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "44100");
  EXPECT_EQ(bar.ChosenSource(), Source::SoundCard(0, 44100));
  EXPECT_EQ(Saved().soundRateIndex, defaultSoundRateIndex);
}

TEST_F(SoundCardSettings, TheThreeSourcesAreOneRadioGroup) {
  Load(ConverterRecord());
  // Each click picks one source. Choosing the card sets the field to 44100, and choosing Bit16
  // again shows 23166, the frequency the loaded record had with averaging 6.
  const struct {
    MenuItem clicked;
    const char* hint;
    const char* frequency;
  } steps[] = {
      {MenuItem::SoundCard, " Sound Card ", "44100"},
      {MenuItem::Bit8, "  8 - Bit  ADC ", "830000"},
      {MenuItem::SoundCard, " Sound Card ", "44100"},
      {MenuItem::Bit16, " 16 - Bit  ADC ", "23166"},
  };
  for (const auto& step : steps) {
    bar.ClickMenuItem(step.clicked);
    int checked = 0;
    // MenuChecked returns a bool that adds as 0 or 1, so the sum counts the checked items in the
    // group.
    for (MenuItem item : {MenuItem::Bit16, MenuItem::Bit8, MenuItem::SoundCard}) checked += bar.MenuChecked(item);
    EXPECT_EQ(checked, 1) << step.hint;
    EXPECT_TRUE(bar.MenuChecked(step.clicked)) << step.hint;
    EXPECT_EQ(bar.StartHint(), step.hint);
    EXPECT_EQ(bar.FieldText(NumericField::Frequency), step.frequency) << step.hint;
  }
  // With the card chosen, averaging changes leave the rate alone.
  bar.ClickMenuItem(MenuItem::SoundCard);
  bar.StepAveraging(MouseButton::Right);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "44100");
}

TEST_F(SoundCardSettings, TheMenuHasSoundCardAfter8BitInTheSameGroup) {
  const std::vector<MenuEntry> entries = BarMenuEntries(bar, BarMenuActions{});
  // Starting at entries.size() marks Bit8 as not found, so the ASSERT below fails both when Bit8
  // is missing and when it is the last entry.
  std::size_t bit8 = entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == "Bit8") bit8 = i;
  }
  ASSERT_LT(bit8 + 1, entries.size());
  const MenuEntry& card = entries[bit8 + 1];
  EXPECT_EQ(card.name, "SoundCard");
  EXPECT_EQ(card.caption, "Sound Card");
  EXPECT_TRUE(card.radio);
  // The entry's onClick and checked act on the same bar, so clicking the card entry unchecks Bit8
  // in their shared radio group.
  card.onClick();
  EXPECT_TRUE(card.checked());
  EXPECT_FALSE(entries[bit8].checked());
}

TEST_F(SoundCardSettings, TheFrequencyFieldStepsThroughTheRates) {
  Load(ConverterRecord());
  using B = MouseButton;
  bar.StepFrequency(B::Right);
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "23166") << "a converter's frequency ignores presses";
  bar.ClickMenuItem(MenuItem::SoundCard);
  // Right moves one rate up and Left one rate down, and both stop at the ends, 96000 and 8000.
  // Middle changes nothing. After each step the field, samplingFrequency and the chosen source
  // must agree.
  const struct {
    B button;
    int presses;
    const char* frequency;
  } steps[] = {
      {B::Right, 1, "48000"}, {B::Right, 1, "96000"}, {B::Right, 3, "96000"}, {B::Middle, 2, "96000"},
      {B::Left, 1, "48000"},  {B::Left, 1, "44100"},  {B::Left, 1, "32000"},  {B::Left, 1, "22050"},
      {B::Left, 1, "16000"},  {B::Left, 1, "11025"},  {B::Left, 1, "8000"},   {B::Left, 4, "8000"},
  };
  for (const auto& step : steps) {
    for (int i = 0; i < step.presses; ++i) bar.StepFrequency(step.button);
    EXPECT_EQ(bar.FieldText(NumericField::Frequency), step.frequency);
    EXPECT_EQ(std::to_string(values.samplingFrequency), step.frequency);
    EXPECT_EQ(std::to_string(bar.ChosenSource().rateHz), step.frequency);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Sondral.ini names the device; byte 394 keeps its place for earlier readers and for a record without the key.
class SoundDeviceSettings : public SoundCardSettings {
 protected:
  // A card record with the given device place in byte 394 and the default rate, 44100 Hz.
  static SettingsRecord CardRecord(std::uint8_t place) {
    SettingsRecord record = ConverterRecord();
    record.soundSource = 1;
    record.soundDevice = place;
    record.soundRateIndex = defaultSoundRateIndex;
    record.samplingFrequency = 44100;  // the field shows the card's rate
    return record;
  }
  // Like Saved, this starts from the loaded ini, so any key FillIni leaves alone keeps its loaded
  // value.
  IniSettings SavedIni() {
    IniSettings ini = values.ini;
    FillIni(bar, ini);
    return ini;
  }
};

TEST_F(SoundDeviceSettings, TheIniKeyChoosesTheDeviceByNameAndByte394KeepsItsPlace) {
  values.ini.soundDevice = "USB Audio";
  values.ini.soundDeviceNumber = 2;
  const SettingsRecord stored = CardRecord(3);
  Load(stored);
  ApplyIni(values.ini, values.settings, bar);
  // The chosen device carries the ini's name and number together with byte 394's place 3. Saving
  // leaves both the ini and the record as they were loaded.
  EXPECT_EQ(bar.ChosenSource(), Source::SoundCard(SoundDeviceChoice::Named("USB Audio", 2, 3), 44100));
  EXPECT_EQ(SavedIni(), values.ini);
  EXPECT_EQ(ToImage(Saved()), ToImage(stored));
  // The menu lists it elsewhere now: byte 394 follows it there.
  BarMenuActions actions;
  // With two devices of that name, the second one, number 2, sits at place 2. Rebuilding the menu
  // moves the saved place there while the ini keeps the name and the number.
  actions.recordingDevices = {"USB Audio", "USB Audio"};
  (void)BarMenuEntries(bar, actions);
  EXPECT_EQ(Saved().soundDevice, 2);
  EXPECT_EQ(SavedIni(), values.ini);
}

TEST_F(SoundDeviceSettings, WithoutTheKeyByte394SaysAndTheKeyStaysOut) {
  Load(CardRecord(2));
  ApplyIni(values.ini, values.settings, bar);
  // With no name in the ini, the choice is only the place from byte 394, and saving leaves the key
  // unset.
  EXPECT_EQ(bar.ChosenSource(), Source::SoundCard(2, 44100));
  EXPECT_EQ(SavedIni().soundDevice, std::nullopt);
  EXPECT_EQ(Saved().soundDevice, 2);
}

TEST_F(SoundDeviceSettings, AChoiceFromTheMenuIsSavedByNameAndByPlace) {
  Load(CardRecord(0));
  BarMenuActions actions;
  // The third entry is the second "Line In", so the ini gets that name with number 2 and byte 394
  // gets place 3.
  actions.recordingDevices = {"Microphone", "Line In", "Line In"};
  const std::vector<MenuEntry> menu = BarMenuEntries(bar, actions);
  for (const MenuEntry& entry : menu) {
    for (const MenuEntry& device : entry.submenu) {
      if (device.name == "RecordingDevice3") device.onClick();
    }
  }
  IniSettings expected;
  expected.soundDevice = "Line In";
  expected.soundDeviceNumber = 2;
  EXPECT_EQ(SavedIni(), expected);
  EXPECT_EQ(Saved().soundDevice, 3);
  // With a converter chosen the ini keeps what it held, as the record keeps its bytes.
  bar.ClickMenuItem(MenuItem::Bit16);
  // values.ini is never set in this test, so with a converter chosen FillIni must leave the ini at
  // its defaults.
  EXPECT_EQ(SavedIni(), values.ini);
}

}  // namespace
}  // namespace sondral
