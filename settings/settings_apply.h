#pragma once
// Moving the settings between the record and the control bar: applied at start-up, gathered at close.
#include <cstdint>
#include <optional>

#include "settings/control_bar.h"
#include "settings/ini_settings.h"
#include "settings/settings_record.h"

namespace sondral {

struct FieldValues {
  std::int32_t samplingFrequency;
  std::int32_t sampleSize;
  std::int32_t averaging;
};

// Puts a loaded record on the bar: position, layout, the three field texts, modes, menu checks.
// A record that leaves a radio group with nothing chosen gets the designed choice of that group.
void ApplyRecord(const SettingsRecord& record, std::uint8_t& horizontalLayout, ControlBar& bar);

// Without a record the fields show the current parameters; everything else keeps its designed state.
void ApplyDefaults(const FieldValues& current, ControlBar& bar);

// Runs the click actions of the checked port, resolution and fitting items, in the record's order.
void RunCheckedItemActions(ControlBar& bar);

// What start-up does with what it loaded: the record onto the bar and into `settings`, or the defaults when
// none could be read; then the checked items' actions.
void ApplyLoadedSettings(const std::optional<SettingsRecord>& loaded, const FieldValues& current,
                         SettingsRecord& settings, std::uint8_t& horizontalLayout, ControlBar& bar);

// Gathers the bar's state into the record; the three path fields and the padding keep what they hold, and so do
// the sound card's device and rate while the converter is chosen.
void FillRecord(const ControlBar& bar, std::uint8_t horizontalLayout, SettingsRecord& record);

// Puts Sondral.ini's keys on the bar after the record: a Device key chooses the recording device by name, its place
// the record's byte 394 until the system lists it. Without the key the record's place stays the choice.
void ApplyIni(const IniSettings& ini, const SettingsRecord& record, ControlBar& bar);

// Gathers the bar's state into Sondral.ini's keys. The recording device is taken while the sound card is chosen,
// as the record's bytes are; one chosen only by its place leaves the Device key out, so byte 394 still says.
void FillIni(const ControlBar& bar, IniSettings& ini);

}  // namespace sondral
