#pragma once
// Where a sound stream's signal crosses the trigger level, sample by sample, so that the live view's sweep and a
// recording started on the trigger begin at the same sample for the same signal.
//
// The rule, with L the level and H the hysteresis in percent of full scale (a 16-bit sample s is s / 327.68 %):
// - Rising: armed once a sample is at or below L - H; fires at the first later sample at or above L.
// - Falling: armed once a sample is at or above L + H; fires at the first later sample at or below L.
// - A trigger is taken only once the pre-trigger's samples precede it in the stream. A crossing before then is
//   passed over, and the search is unarmed again: its edge is lost, not taken late at some later sample.
// - After a trigger, the search starts again, unarmed, at the sample after the sweep drawn around it (the sweep
//   holds the pre-trigger's samples, then the trigger and what follows it).
// - A rising trigger at +100 % never fires (the largest sample is 99.997 %); a falling one at -100 % fires only at
//   full negative scale.
// The level and the hysteresis are kept in tenths of a percent (as Sondral.ini keeps them), and every comparison
// is made in integers: s / 327.68 >= t / 10 exactly when 1000 s >= 32768 t, so 8192 is at 25.0 % and 8191 below.
#include <cstdint>
#include <span>
#include <vector>

#include "settings/ini_settings.h"

namespace sondral {

struct TriggerRule {
  TriggerSlope slope = TriggerSlope::Rising;
  int levelTenths = 0;        // of a percent of full scale, -1000 .. 1000
  int hysteresisTenths = 10;  // of a percent of full scale, 0 .. 500
};

// The rule from the settings' percentages, rounded to tenths and clamped to their ranges.
[[nodiscard]] TriggerRule TriggerRuleOf(const IniSettings& settings);

class TriggerSearch {
 public:
  // `preTriggerSamples` of a sweep of `sweepSamples` come before its trigger (fewer than the sweep's).
  TriggerSearch(const TriggerRule& rule, std::uint64_t preTriggerSamples, std::uint64_t sweepSamples);

  // The next samples of the stream, in order: the stream indices (from 0, the stream's first sample) of the
  // triggers among them, in order; mostly none or one.
  [[nodiscard]] std::vector<std::uint64_t> Feed(std::span<const std::int16_t> samples);
  // Samples fed so far.
  [[nodiscard]] std::uint64_t Fed() const { return fed_; }

 private:
  bool Arms(std::int16_t sample) const;
  bool Fires(std::int16_t sample) const;

  std::int64_t armAt_;   // 32768 × the arming level in tenths, to compare with 1000 × a sample
  std::int64_t fireAt_;  // 32768 × the level in tenths
  bool rising_;
  std::uint64_t preTriggerSamples_;
  std::uint64_t afterTrigger_;  // from a trigger to the sample after its sweep
  std::uint64_t fed_ = 0;
  std::uint64_t searchFrom_ = 0;
  bool armed_ = false;
};

}  // namespace sondral
