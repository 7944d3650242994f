#pragma once
// A recording from the sound card that begins at the trigger, with what came just before it: armed, it keeps the
// newest samples in a ring (P + 1 of them, no more); at the trigger it puts them first in the run's buffer and goes
// on with the stream until the buffer holds the run's N + 2 samples. Sondral.wav's data holds samples 1 … N + 1 of
// the run, so the trigger is the data's sample P, counting from 0, with P = ⌊N × pre-trigger / 100⌋. The trigger is
// found by the live view's rule (trigger_search.h); a trigger is taken only once the P + 1 samples before it have
// come, so that every sample in the file is one the stream delivered.
#include <cstdint>
#include <span>
#include <vector>

#include "acquisition/trigger_search.h"

namespace sondral {

// P: the data samples of Sondral.wav before the trigger.
[[nodiscard]] std::uint64_t ArmedPreTriggerSamples(std::int32_t sampleSize, int preTriggerPercent);

class ArmedRecording {
 public:
  enum class Phase { Armed, Recording, Done };

  // `samples`: the run's buffer, (N + 2) × 2 bytes of 16-bit little-endian samples, which the run reserved.
  ArmedRecording(const TriggerRule& rule, std::int32_t sampleSize, int preTriggerPercent,
                 std::span<std::uint8_t> samples);

  // The stream's next samples, in order, from the one that came first after arming.
  Phase Feed(std::span<const std::int16_t> fresh);
  [[nodiscard]] Phase Current() const { return phase_; }
  // The trigger's index in the stream since arming; meaningful once recording.
  [[nodiscard]] std::uint64_t TriggerIndex() const { return trigger_; }
  // Samples in the buffer so far.
  [[nodiscard]] std::size_t Recorded() const { return recorded_; }

 private:
  void Keep(std::span<const std::int16_t> fresh);  // into the ring, while armed
  void Append(std::span<const std::int16_t> fresh);
  void Begin(std::span<const std::int16_t> fresh, std::size_t triggerOffset);

  std::span<std::uint8_t> samples_;
  std::size_t wanted_;  // N + 2
  std::size_t before_;  // P + 1: the run's samples before the trigger
  TriggerSearch search_;
  std::vector<std::int16_t> ring_;  // the newest samples while armed; the next one goes to ringNext_
  std::size_t ringNext_ = 0;
  std::uint64_t trigger_ = 0;
  std::size_t recorded_ = 0;
  Phase phase_ = Phase::Armed;
};

}  // namespace sondral
