/*
 * Checks how a saved SettingsRecord is put onto the BarModel and taken back from it. ApplyRecord
 * sets the bar's position, layout flag, numeric fields and checked menu items, correcting
 * out-of-range fields with the messages those fields show; RunCheckedItemActions must then run so
 * each checked item's action updates the shared ProcessValues. ApplyDefaults does the same from
 * the process's own parameters when there is no record. FillRecord goes the other way, writing the
 * bar's state into an existing record.
 */
#include "settings/settings_apply.h"

#include <gtest/gtest.h>

#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/source_printer.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

class SettingsApply : public ::testing::Test {
 protected:
  ProcessValues values;
  testing::RecordingMessageBoxes messages;
  // bar is built over values and messages, so it must stay declared after them to be initialised
  // after them.
  BarModel bar{values, messages};

  // A record unlike the initial one in position, layout, fields and several menu flags, so each
  // check below shows whether that part was applied.
  SettingsRecord Stored() {
    SettingsRecord record = InitialSettingsRecord();
    record.windowLeft = 300;
    record.windowTop = 200;
    record.horizontal = 0;
    // Differs from the 19857 the bar ends at, which shows the stored frequency is replaced.
    record.samplingFrequency = 999;
    record.sampleSize = 4096;
    record.averaging = 7;
    record.functionalChecked = 1;
    record.bit16Checked = 1;
    record.port278Checked = 1;
    record.peakFitChecked = 1;
    record.fittingChecked = 1;
    record.timeCorrectionChecked = 1;
    return record;
  }
};

TEST_F(SettingsApply, ARecordPutsTheBarInItsSavedState) {
  ApplyRecord(Stored(), values.horizontalLayout, bar);
  RunCheckedItemActions(bar);
  EXPECT_EQ(bar.Position().left, 300);
  EXPECT_EQ(bar.Position().top, 200);
  EXPECT_EQ(values.horizontalLayout, 0);
  EXPECT_EQ(bar.Width(), 72);
  EXPECT_EQ(bar.Height(), 228);
  EXPECT_EQ(bar.FieldText(NumericField::SampleSize), "4096");
  EXPECT_EQ(values.sampleSize, 4096);
  EXPECT_EQ(values.averaging, 7);
  // The resolution action runs last, so the frequency follows the averaging, not the stored number.
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "19857");
  EXPECT_EQ(values.samplingFrequency, 19857);
  EXPECT_TRUE(bar.ModeChecked(AnalysisMode::Functional));
  EXPECT_FALSE(bar.ModeChecked(AnalysisMode::Spectral));
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Port278));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Port378));
  // Running the checked Port278 action sets values.ports.basePort as well as the menu check.
  EXPECT_EQ(values.ports.basePort, 0x278);
  EXPECT_EQ(values.fittingChoice, FittingChoice::PeakFit);
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Fitting));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::MemoryCheck));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsApply, FillingAfterApplyingGivesTheSameRecordBack) {
  SettingsRecord stored = Stored();
  stored.samplingFrequency = 19857;  // what the bar shows once the resolution action ran
  stored.soundDevice = 0x77;         // a converter record keeps what it held there
  ApplyRecord(stored, values.horizontalLayout, bar);
  RunCheckedItemActions(bar);
  SettingsRecord saved = stored;
  FillRecord(bar, values.horizontalLayout, saved);
  // saved starts as a copy of stored, so only fields FillRecord writes can differ, and comparing
  // whole images catches any of them.
  EXPECT_EQ(ToImage(saved), ToImage(stored));
}

TEST_F(SettingsApply, WithoutARecordTheBarKeepsItsDesignAndShowsTheParameters) {
  // Takes the current frequency, sample size and averaging of a fresh ProcessValues, which the
  // fields then show.
  ApplyDefaults({values.samplingFrequency, values.sampleSize, values.averaging}, bar);
  RunCheckedItemActions(bar);
  EXPECT_EQ(bar.Position().left, 483);
  EXPECT_EQ(bar.Position().top, 11);
  EXPECT_EQ(values.horizontalLayout, 1);
  EXPECT_EQ(bar.FieldText(NumericField::SampleSize), "65536");
  EXPECT_EQ(bar.FieldText(NumericField::Averaging), "6");
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "23166");
  EXPECT_TRUE(bar.ModeChecked(AnalysisMode::Spectral));
  for (MenuItem item :
       {MenuItem::Bit16, MenuItem::Port378, MenuItem::TableCurve, MenuItem::MemoryCheck, MenuItem::TimeCorrection}) {
    EXPECT_TRUE(bar.MenuChecked(item)) << static_cast<int>(item);
  }
  for (MenuItem item :
       {MenuItem::Bit8, MenuItem::Port3BC, MenuItem::Port278, MenuItem::PeakFit, MenuItem::Fitting, MenuItem::Test}) {
    EXPECT_FALSE(bar.MenuChecked(item)) << static_cast<int>(item);
  }
}

// The menu's radio groups only: a record with no analysis mode keeps none (run_hand_off_test).
TEST_F(SettingsApply, EmptyMenuRadioGroupsGetTheirDesignedChoice) {
  SettingsRecord record = InitialSettingsRecord();  // every flag 0
  ApplyRecord(record, values.horizontalLayout, bar);
  RunCheckedItemActions(bar);
  // With no port, bit or fitting flag set, each menu radio group gets its design choice: Port378,
  // Bit16 and TableCurve.
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Port378));
  EXPECT_EQ(values.ports.basePort, 0x378);
  EXPECT_EQ(bar.PortCaption(), "Port  378");
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Bit16));
  EXPECT_EQ(bar.ChosenSource().bitsPerSample, 16);
  EXPECT_TRUE(bar.MenuChecked(MenuItem::TableCurve));
  EXPECT_EQ(values.horizontalLayout, 0);
}

TEST_F(SettingsApply, TwoCheckedItemsOfOneGroupLeaveTheLaterOne) {
  SettingsRecord record = Stored();
  record.bit8Checked = 1;
  record.port3BCChecked = 1;
  ApplyRecord(record, values.horizontalLayout, bar);
  // When both items of one group are set, the one applied later wins: Bit8 over Bit16, Port278
  // over Port3BC; Bit8 also picks an 8-bit converter source whose rate replaces the frequency
  // field.
  RunCheckedItemActions(bar);
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Bit16));
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Bit8));
  EXPECT_EQ(bar.ChosenSource(), Source::Converter(8, 830000));
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "830000");
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Port278));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Port3BC));
}

TEST_F(SettingsApply, OutOfRangeStoredValuesAreCorrectedWithTheFieldMessages) {
  SettingsRecord record = Stored();
  record.sampleSize = 99999999;
  record.averaging = -3;
  // No RunCheckedItemActions here: ApplyRecord itself corrects the fields, a value too large
  // becoming the maximum and one too small the minimum, each with its message.
  ApplyRecord(record, values.horizontalLayout, bar);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{" The Sample Size Must be Between 1 and 16777216",
                                                      " The Averaging Must be Between 1 and 32"}));
  EXPECT_EQ(values.sampleSize, 16777216);
  EXPECT_EQ(values.averaging, 1);
}

TEST_F(SettingsApply, FieldTextsAreStoredAsTheirLeadingNumber) {
  bar.SetFieldText(NumericField::SampleSize, "65536");
  bar.SetFieldText(NumericField::Averaging, "abc");
  SettingsRecord record = InitialSettingsRecord();
  FillRecord(bar, values.horizontalLayout, record);
  EXPECT_EQ(record.sampleSize, 65536);
  // The record takes the number a field's text starts with; abc starts with none and gives 0.
  EXPECT_EQ(record.averaging, 0);
}

}  // namespace
}  // namespace sondral
