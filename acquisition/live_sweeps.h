#pragma once
// The sweeps the live view draws of a sound stream, cut around its triggers, by the trigger's mode:
// - Normal: a sweep for each trigger, drawn once all of its samples are in;
// - Auto: the same, and when no trigger came within one sweep or 100 ms (whichever is longer) of the last sweep,
//   the newest sweep's worth of samples, so that a signal that never crosses the level still shows;
// - Single: the first triggered sweep, then held, whatever comes, until Rearm (Single chosen again).
// A triggered sweep holds the pre-trigger's samples, then the trigger sample and what follows it.
#include <cstdint>
#include <span>
#include <vector>

#include "acquisition/trigger_search.h"
#include "settings/ini_settings.h"

namespace sondral {

// ⌊ms × rate / 1000⌋ samples, at least 1.
[[nodiscard]] std::uint64_t SweepSamples(int sweepMs, std::uint32_t rateHz);
// ⌊sweep × percent / 100⌋: the samples of a sweep before its trigger.
[[nodiscard]] std::uint64_t PreTriggerSamples(std::uint64_t sweepSamples, int preTriggerPercent);

struct LiveSweepSettings {
  TriggerMode mode = TriggerMode::Auto;
  TriggerRule rule;
  int sweepMs = 20;
  int preTriggerPercent = 10;
  std::uint32_t rateHz = 44100;
};

class LiveSweeps {
 public:
  explicit LiveSweeps(const LiveSweepSettings& settings);

  // The stream's next samples, in order.
  void Feed(std::span<const std::int16_t> samples);
  // A sweep not yet taken (the newest): true, and `sweep` holds it; false when none came since the last take.
  [[nodiscard]] bool TakeSweep(std::vector<std::int16_t>& sweep);
  // The last sweep made, taken or not; empty before the first.
  [[nodiscard]] const std::vector<std::int16_t>& Newest() const { return newest_; }
  // Single: the held sweep is let go, and the next trigger's is drawn and held.
  void Rearm();
  [[nodiscard]] bool Holding() const { return holding_; }
  [[nodiscard]] std::uint64_t Sweep() const { return sweep_; }

 private:
  void Complete(std::uint64_t start);  // the sweep [start, start + sweep) is in
  void Trim();

  TriggerMode mode_;
  std::uint64_t sweep_;
  std::uint64_t preTrigger_;
  std::uint64_t autoAfter_;  // Auto: samples without a trigger before an untriggered sweep
  TriggerSearch search_;
  std::vector<std::int16_t> history_;  // the newest samples, from stream index historyStart_
  std::uint64_t historyStart_ = 0;
  std::vector<std::uint64_t> pending_;  // starts of triggered sweeps not yet complete
  std::vector<std::int16_t> newest_;
  std::uint64_t lastSweepEnd_ = 0;  // stream index after the last sweep made (Auto's clock)
  bool fresh_ = false;              // newest_ not yet taken
  bool holding_ = false;            // Single: a sweep is held
};

}  // namespace sondral
