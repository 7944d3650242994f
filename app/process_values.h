#pragma once
// The values that live for the whole process, each under its own name. One instance, made by the entry point.
#include <cstdint>

#include "samplefiles/wave_header.h"
#include "app/constants.h"
#include "settings/paths.h"
#include "settings/settings_record.h"

namespace sondral {

// Which analysis window was brought to the front last; never saved.
enum class CurrentView { vwNone, vwFitting, vwTimeSeries, vwSpectrum };

// The curve-fitting program in use.
enum class FittingChoice : std::uint8_t { fcTableCurve = 1, fcPeakFit = 2 };

struct ProcessValues {
  SettingsRecord settings = InitialSettingsRecord();
  std::int32_t samplingFrequency = eightBitRate;  // Hz
  std::int32_t sampleSize = initialSampleSize;    // samples
  std::int32_t averaging = initialAveraging;      // conversions per sample
  // The port set; the port menu action for the checked item sets all five at start-up.
  std::uint16_t basePort = initialBasePort;
  std::uint16_t statusPort = initialBasePort + 1;
  std::uint16_t controlPort = initialBasePort + 2;
  std::uint16_t eppDataPort = initialBasePort + 4;
  std::uint16_t ecrPort = initialBasePort + 0x402;
  WaveHeader waveHeader = InitialWaveHeader();
  std::uint8_t horizontalLayout = 1;
  Paths paths;
  CurrentView currentView = CurrentView::vwNone;
  FittingChoice fittingChoice = FittingChoice::fcTableCurve;
};

}  // namespace sondral
