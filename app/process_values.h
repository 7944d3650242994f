#pragma once
// The values that live for the whole process, each under its own name. One instance, made by the entry point;
// everything else takes only the part it reads or changes.
#include <cstdint>
#include <string>

#include "app/analysis_state.h"
#include "app/constants.h"
#include "app/port_set.h"
#include "samplefiles/wave_header.h"
#include "settings/ini_settings.h"
#include "settings/paths.h"
#include "settings/settings_record.h"

namespace sondral {

struct ProcessValues {
  SettingsRecord settings = InitialSettingsRecord();
  IniSettings ini;      // Sondral.ini's keys, beside the record
  std::string iniText;  // Sondral.ini as read at start-up: a save keeps the lines it does not know
  std::int32_t samplingFrequency = eightBitRate;  // Hz
  std::int32_t sampleSize = initialSampleSize;    // samples
  std::int32_t averaging = initialAveraging;      // conversions per sample
  PortSet ports = PortSetFor(initialBasePort);    // the port menu action for the checked item sets it at start-up
  WaveHeader waveHeader = InitialWaveHeader();    // the last kept sample's: written by runs alone
  std::uint8_t horizontalLayout = 1;
  Paths paths;
  CurrentView currentView = CurrentView::None;
  FittingChoice fittingChoice = FittingChoice::TableCurve;
};

}  // namespace sondral
