/*
 * Converts the trigger percentages to integer thresholds once, then scans samples with an armed
 * flag, a fed count and a next search start that all persist across Feed calls, so the stream may
 * arrive in blocks of any size.
 */
#include "acquisition/trigger_search.h"

#include <algorithm>
#include <cmath>

namespace sondral {
namespace {

constexpr std::int64_t fullScaleCodes = 32768;  // 100 % in codes: 1000 s against this × tenths
constexpr std::int64_t tenthsScale = 1000;

int Tenths(double percent, double limit) {
  return static_cast<int>(std::lround(std::clamp(percent, -limit, limit) * 10));
}

}  // namespace

TriggerRule TriggerRuleOf(const IniSettings& settings) {
  return {settings.triggerSlope, Tenths(settings.triggerLevelPercent, maxTriggerLevelPercent),
          std::max(0, Tenths(settings.hysteresisPercent, maxHysteresisPercent))};
}

// Rising, level 250, hysteresis 10: armAt_ is 32768 × 240 and fireAt_ 8192000, which sample 8192
// reaches; a sweep no longer than its pre-trigger moves the search on by one sample.
TriggerSearch::TriggerSearch(const TriggerRule& rule, std::uint64_t preTriggerSamples, std::uint64_t sweepSamples)
    : armAt_(fullScaleCodes * (rule.slope == TriggerSlope::Rising ? rule.levelTenths - rule.hysteresisTenths
                                                                  : rule.levelTenths + rule.hysteresisTenths)),
      fireAt_(fullScaleCodes * rule.levelTenths),
      rising_(rule.slope == TriggerSlope::Rising),
      preTriggerSamples_(preTriggerSamples),
      afterTrigger_(sweepSamples > preTriggerSamples ? sweepSamples - preTriggerSamples : 1) {}

bool TriggerSearch::Arms(std::int16_t sample) const {
  const std::int64_t scaled = tenthsScale * sample;
  return rising_ ? scaled <= armAt_ : scaled >= armAt_;
}

bool TriggerSearch::Fires(std::int16_t sample) const {
  const std::int64_t scaled = tenthsScale * sample;
  return rising_ ? scaled >= fireAt_ : scaled <= fireAt_;
}

std::vector<std::uint64_t> TriggerSearch::Feed(std::span<const std::int16_t> samples) {
  std::vector<std::uint64_t> triggers;
  const std::uint64_t first = fed_;
  fed_ += samples.size();
  // Starting at searchFrom_ skips samples still inside the last sweep, even when that sweep began
  // in an earlier block.
  for (std::uint64_t index = std::max(first, searchFrom_); index < fed_; ++index) {
    const std::int16_t sample = samples[index - first];
    if (armed_ && Fires(sample)) {
      armed_ = false;
      if (index < preTriggerSamples_) continue;  // too early: the edge is passed over
      triggers.push_back(index);
      searchFrom_ = index + afterTrigger_;
      // Pre-trigger 100, sweep 400, trigger at 500: searchFrom_ becomes 800, where the loop's
      // increment lands; when that lies past this block, the loop just ends.
      index = std::max(index, searchFrom_ - 1);  // on at the sample after the sweep
      continue;
    }
    if (Arms(sample)) armed_ = true;
  }
  return triggers;
}

}  // namespace sondral
