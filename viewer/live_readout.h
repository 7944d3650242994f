#pragma once
// The live view's read-out line: the trigger's mode, slope and level, then for the newest sweep its frequency (the
// spectrum's interpolated peak) and the figures Quick Look gives for a shown range, then the frames drawn per
// second and the samples the input lost since the window opened:
// "Normal Rising 25.0 %   f = 1234.5 Hz   Mean = 0.01000 %   RMS = 12.34 %   Vpp = 45.67 %   Min = -22.83 %
// Max = 22.84 %   30 frames/s   lost 0" (on one line). Without a trigger (a converter's rolling chart) the line
// begins with the figures; a part with nothing to say is left out.
#include <cstdint>
#include <optional>
#include <string>

#include "settings/ini_settings.h"
#include "viewer/range_figures.h"

namespace sondral {

struct LiveTrigger {
  TriggerMode mode = TriggerMode::Auto;
  TriggerSlope slope = TriggerSlope::Rising;
  int levelTenths = 0;  // of a percent of full scale
};

struct LiveReadout {
  std::optional<LiveTrigger> trigger;   // none: no trigger (a converter)
  std::optional<double> frequencyHz;    // none: no clear peak yet
  std::optional<RangeFigures> figures;  // of the newest sweep
  double framesPerSecond = 0;
  std::uint64_t lostSamples = 0;
};

[[nodiscard]] std::string LiveReadoutText(const LiveReadout& readout);

}  // namespace sondral
