#include "acquisition/armed_recording.h"

#include <algorithm>
#include <cstring>

namespace sondral {

std::uint64_t ArmedPreTriggerSamples(std::int32_t sampleSize, int preTriggerPercent) {
  return static_cast<std::uint64_t>(std::max(sampleSize, 0)) *
         static_cast<std::uint64_t>(std::clamp(preTriggerPercent, 0, 99)) / 100;
}

ArmedRecording::ArmedRecording(const TriggerRule& rule, std::int32_t sampleSize, int preTriggerPercent,
                               std::span<std::uint8_t> samples)
    : samples_(samples),
      wanted_(samples.size() / sizeof(std::int16_t)),
      before_(static_cast<std::size_t>(ArmedPreTriggerSamples(sampleSize, preTriggerPercent)) + 1),
      search_(rule, before_, wanted_),
      ring_(before_) {}

ArmedRecording::Phase ArmedRecording::Feed(std::span<const std::int16_t> fresh) {
  switch (phase_) {
    case Phase::Armed: {
      const std::uint64_t first = search_.Fed();
      const std::vector<std::uint64_t> triggers = search_.Feed(fresh);
      if (triggers.empty()) {
        Keep(fresh);
      } else {
        trigger_ = triggers.front();
        Begin(fresh, static_cast<std::size_t>(trigger_ - first));
      }
      break;
    }
    case Phase::Recording:
      Append(fresh);
      break;
    case Phase::Done:
      break;
  }
  return phase_;
}

void ArmedRecording::Keep(std::span<const std::int16_t> fresh) {
  // Only the newest `before_` can ever be needed.
  if (fresh.size() > ring_.size()) fresh = fresh.last(ring_.size());
  for (const std::int16_t sample : fresh) {
    ring_[ringNext_] = sample;
    ringNext_ = (ringNext_ + 1) % ring_.size();
  }
}

void ArmedRecording::Begin(std::span<const std::int16_t> fresh, std::size_t triggerOffset) {
  phase_ = Phase::Recording;
  // The run's samples before the trigger: the ring's newest, then those of this feed before it.
  const std::size_t fromFeed = std::min(triggerOffset, before_);
  const std::size_t fromRing = before_ - fromFeed;  // the search took the trigger only once they had all come
  // The ring's newest `fromRing`, in at most two pieces: up to the ring's end, then from its start.
  const std::size_t start = (ringNext_ + ring_.size() - fromRing) % ring_.size();
  const std::size_t firstPiece = std::min(fromRing, ring_.size() - start);
  Append(std::span(ring_).subspan(start, firstPiece));
  Append(std::span(ring_).first(fromRing - firstPiece));
  ring_ = {};
  Append(fresh.subspan(triggerOffset - fromFeed));
}

void ArmedRecording::Append(std::span<const std::int16_t> fresh) {
  const std::size_t take = std::min(fresh.size(), wanted_ - recorded_);
  std::memcpy(samples_.data() + recorded_ * sizeof(std::int16_t), fresh.data(), take * sizeof(std::int16_t));
  recorded_ += take;
  if (recorded_ == wanted_) phase_ = Phase::Done;
}

}  // namespace sondral
