/*
 * Cuts a sample stream into fixed-length sweeps for the live view. Feed appends samples to
 * history_, whose first element is stream index historyStart_, and asks the TriggerSearch for
 * trigger indices. It queues each sweep's start (trigger minus the pre-trigger) in pending_ and
 * completes every queued sweep whose last sample has arrived. Auto also makes an untriggered sweep
 * after autoAfter_ samples without one. Complete copies the sweep into newest_ for TakeSweep, and
 * Trim drops history that no pending or Auto sweep can still need.
 */
#include "acquisition/live_sweeps.h"

#include <algorithm>

namespace sondral {
namespace {

constexpr std::uint64_t autoWaitMs = 100;

}  // namespace

std::uint64_t SweepSamples(int sweepMs, std::uint32_t rateHz) {
  // For example, 20 ms at 44100 Hz gives 882 samples; a zero or negative time still gives 1.
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::max(sweepMs, 0)) * rateHz / 1000);
}

std::uint64_t PreTriggerSamples(std::uint64_t sweepSamples, int preTriggerPercent) {
  // The percent is clamped to 0..99, so the pre-trigger stays below the sweep length and the
  // trigger sample lies inside the sweep: 882 samples at 10 % gives 88.
  return sweepSamples * static_cast<std::uint64_t>(std::clamp(preTriggerPercent, 0, 99)) / 100;
}

LiveSweeps::LiveSweeps(const LiveSweepSettings& settings)
    : mode_(settings.mode),
      sweep_(SweepSamples(settings.sweepMs, settings.rateHz)),
      preTrigger_(PreTriggerSamples(sweep_, settings.preTriggerPercent)),
      autoAfter_(std::max(sweep_, autoWaitMs * settings.rateHz / 1000)),
      search_(settings.rule, preTrigger_, sweep_) {}

void LiveSweeps::Feed(std::span<const std::int16_t> samples) {
  history_.insert(history_.end(), samples.begin(), samples.end());
  const std::uint64_t fed = historyStart_ + history_.size();
  for (const std::uint64_t trigger : search_.Feed(samples)) {
    // Single takes just one trigger; later ones are ignored while a sweep is held or one is
    // already queued.
    if (mode_ == TriggerMode::Single && (holding_ || !pending_.empty())) break;
    pending_.push_back(trigger - preTrigger_);
  }
  // A queued sweep is complete once start + sweep is no more than the count of samples fed so far.
  while (!pending_.empty() && pending_.front() + sweep_ <= fed) {
    const std::uint64_t start = pending_.front();
    pending_.erase(pending_.begin());
    Complete(start);
  }
  // The fed >= sweep_ test keeps fed - sweep_ from wrapping below zero.
  if (mode_ == TriggerMode::Auto && pending_.empty() && fed >= lastSweepEnd_ + autoAfter_ && fed >= sweep_) {
    Complete(fed - sweep_);
  }
  Trim();
}

void LiveSweeps::Complete(std::uint64_t start) {
  // While held, completed sweeps are dropped, though Feed has already removed them from the queue.
  if (holding_) return;
  const auto from = history_.begin() + static_cast<std::ptrdiff_t>(start - historyStart_);
  newest_.assign(from, from + static_cast<std::ptrdiff_t>(sweep_));
  lastSweepEnd_ = start + sweep_;
  fresh_ = true;
  if (mode_ == TriggerMode::Single) holding_ = true;
}

void LiveSweeps::Trim() {
  // Kept: a pending sweep's samples, and a sweep's worth for Auto's untriggered one.
  const std::uint64_t fed = historyStart_ + history_.size();
  std::uint64_t keepFrom = fed > sweep_ ? fed - sweep_ : 0;
  if (!pending_.empty()) keepFrom = std::min(keepFrom, pending_.front());
  // Dropped in large steps, not at every feed: erasing from a vector's front moves what stays.
  if (keepFrom > historyStart_ + std::max<std::uint64_t>(sweep_, 4096)) {
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(keepFrom - historyStart_));
    historyStart_ = keepFrom;
  }
}

bool LiveSweeps::TakeSweep(std::vector<std::int16_t>& sweep) {
  if (!fresh_) return false;
  fresh_ = false;
  // The sweep is copied, so the caller's vector is unaffected when later sweeps replace newest_.
  sweep = newest_;
  return true;
}

void LiveSweeps::Rearm() { holding_ = false; }

}  // namespace sondral
