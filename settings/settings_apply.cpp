/*
 * Moves settings between the saved record, the ini settings and the control bar. At start-up
 * ApplyLoadedSettings puts a loaded record on the bar, or only the current field values when there
 * is none, and then clicks each checked port, converter, sound-card and fitting item so their
 * actions run. FillRecord and FillIni read the bar back for saving. Menu and mode flags are
 * indexed as runs of bytes starting at bit16Checked and visualChecked, in the orders of
 * recordItemOrder and modeOrder, so those orders must follow the record's layout.
 */
#include "settings/settings_apply.h"

#include <array>
#include <initializer_list>

#include "settings/field_text.h"
#include "settings/sound_rates.h"

namespace sondral {
namespace {

// Entry i is the item whose flag is byte i after bit16Checked; reordering would shift every flag
// read from existing records.
constexpr std::array<MenuItem, recordedMenuFlagCount> recordItemOrder{
    MenuItem::Bit16,   MenuItem::Bit8,        MenuItem::Port3BC,       MenuItem::Port378,
    MenuItem::Port278, MenuItem::TableCurve,  MenuItem::PeakFit,       MenuItem::Fitting,
    MenuItem::Test,    MenuItem::MemoryCheck, MenuItem::TimeCorrection};

constexpr std::array<AnalysisMode, analysisModeCount> modeOrder{
    AnalysisMode::Visual, AnalysisMode::Spectral, AnalysisMode::Functional, AnalysisMode::SpectralFunctional};

// These return the first byte of a flag run, which callers index up to the order arrays' sizes.
const std::uint8_t* MenuFlags(const SettingsRecord& record) { return &record.bit16Checked; }
std::uint8_t* MenuFlags(SettingsRecord& record) { return &record.bit16Checked; }
const std::uint8_t* ModeFlags(const SettingsRecord& record) { return &record.visualChecked; }
std::uint8_t* ModeFlags(SettingsRecord& record) { return &record.visualChecked; }

// A radio group left empty by a damaged record gets its designed choice.
void EnsureOneChecked(ControlBar& bar, std::initializer_list<MenuItem> group, MenuItem designed) {
  for (MenuItem item : group) {
    // One checked item is enough; the designed choice is set only when the whole group is empty,
    // for example Port378 when no port flag is set.
    if (bar.MenuChecked(item)) return;
  }
  bar.SetMenuChecked(designed, true);
}

}  // namespace

void ApplyRecord(const SettingsRecord& record, std::uint8_t& horizontalLayout, ControlBar& bar) {
  bar.MoveTo({record.windowLeft, record.windowTop});
  // The switch inverts the flag again, so the bar ends in the stored layout.
  horizontalLayout = record.horizontal == 0 ? 1 : 0;
  bar.SwitchLayout();
  bar.SetFieldText(NumericField::Frequency, DecimalText(record.samplingFrequency));
  bar.SetFieldText(NumericField::SampleSize, DecimalText(record.sampleSize));
  bar.SetFieldText(NumericField::Averaging, DecimalText(record.averaging));
  // A record with no mode checked keeps none: such a run brings no window forward and sends the Visual commands.
  for (std::size_t i = 0; i < modeOrder.size(); ++i) bar.SetModeChecked(modeOrder[i], ModeFlags(record)[i] != 0);
  for (std::size_t i = 0; i < recordItemOrder.size(); ++i) {
    bar.SetMenuChecked(recordItemOrder[i], MenuFlags(record)[i] != 0);
  }
  EnsureOneChecked(bar, {MenuItem::Port3BC, MenuItem::Port378, MenuItem::Port278}, MenuItem::Port378);
  // A sound-card record converts its stored rate index to Hz and checks SoundCard in addition to
  // the converter flags already applied.
  if (record.soundSource == 1) {
    bar.SetSoundCard(record.soundDevice, SoundRateHz(record.soundRateIndex));
    bar.SetMenuChecked(MenuItem::SoundCard, true);
  }
  // This runs after the sound-card step, so a checked SoundCard counts as the group's choice.
  EnsureOneChecked(bar, {MenuItem::Bit16, MenuItem::Bit8, MenuItem::SoundCard}, MenuItem::Bit16);
  EnsureOneChecked(bar, {MenuItem::TableCurve, MenuItem::PeakFit}, MenuItem::TableCurve);
}

// Only the three numeric fields are set; position, layout and menu checks stay as the bar already
// has them.
void ApplyDefaults(const FieldValues& current, ControlBar& bar) {
  bar.SetFieldText(NumericField::Frequency, DecimalText(current.samplingFrequency));
  bar.SetFieldText(NumericField::SampleSize, DecimalText(current.sampleSize));
  bar.SetFieldText(NumericField::Averaging, DecimalText(current.averaging));
}

void RunCheckedItemActions(ControlBar& bar) {
  for (MenuItem item : {MenuItem::Port3BC, MenuItem::Port378, MenuItem::Port278, MenuItem::Bit16, MenuItem::Bit8,
                        MenuItem::SoundCard, MenuItem::TableCurve, MenuItem::PeakFit}) {
    // Ports are clicked first, then converters or the sound card, then the fitting program.
    if (bar.MenuChecked(item)) bar.ClickMenuItem(item);
  }
}

void ApplyLoadedSettings(const std::optional<SettingsRecord>& loaded, const FieldValues& current,
                         SettingsRecord& settings, std::uint8_t& horizontalLayout, ControlBar& bar) {
  if (loaded) {
    // Without a loaded record, `settings` keeps whatever the caller passed in.
    settings = *loaded;
    ApplyRecord(settings, horizontalLayout, bar);
  } else {
    ApplyDefaults(current, bar);
  }
  RunCheckedItemActions(bar);
}

void FillRecord(const ControlBar& bar, std::uint8_t horizontalLayout, SettingsRecord& record) {
  const BarPosition position = bar.Position();
  record.windowLeft = position.left;
  record.windowTop = position.top;
  record.horizontal = horizontalLayout;
  // The lenient reading gives "12kHz" as 12, text without digits as 0, and clamps overlong
  // numbers.
  record.samplingFrequency = ReadFieldNumber(bar.FieldText(NumericField::Frequency));
  record.sampleSize = ReadFieldNumber(bar.FieldText(NumericField::SampleSize));
  record.averaging = ReadFieldNumber(bar.FieldText(NumericField::Averaging));
  for (std::size_t i = 0; i < modeOrder.size(); ++i) ModeFlags(record)[i] = bar.ModeChecked(modeOrder[i]) ? 1 : 0;
  for (std::size_t i = 0; i < recordItemOrder.size(); ++i) {
    MenuFlags(record)[i] = bar.MenuChecked(recordItemOrder[i]) ? 1 : 0;
  }
  const Source source = bar.ChosenSource();
  // A source that is not the sound card leaves soundDevice and soundRateIndex as the record
  // already held them.
  record.soundSource = source.IsSoundCard() ? 1 : 0;
  if (source.IsSoundCard()) {
    record.soundDevice = static_cast<std::uint8_t>(source.device.place);
    record.soundRateIndex = static_cast<std::uint8_t>(SoundRateIndexOf(source.rateHz));
    // An earlier Sondral, which knows no sound card, opens this as a 16-bit converter record.
    record.bit16Checked = 1;
    // Clearing the 8-bit flag leaves the 16-bit converter as the only converter checked in the
    // record.
    record.bit8Checked = 0;
  }
}

void ApplyIni(const IniSettings& ini, const SettingsRecord& record, ControlBar& bar) {
  // Without a Device key, the device chosen by ApplyRecord from the record's byte stays.
  if (ini.soundDevice)
    bar.SetSoundDevice(SoundDeviceChoice::Named(*ini.soundDevice, ini.soundDeviceNumber, record.soundDevice));
}

void FillIni(const ControlBar& bar, IniSettings& ini) {
  const Source source = bar.ChosenSource();
  // A source other than the sound card leaves the ini device settings untouched.
  if (!source.IsSoundCard()) return;
  if (!source.device.byName) {
    // A device chosen by place rather than by name clears the name, so WriteIni drops every Device
    // line and the record's byte decides.
    ini.soundDevice.reset();
    return;
  }
  ini.soundDevice = source.device.name;
  ini.soundDeviceNumber = source.device.number;
}

}  // namespace sondral
