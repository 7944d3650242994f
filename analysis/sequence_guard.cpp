#include "analysis/sequence_guard.h"

#include <algorithm>

namespace sondral {

bool SequenceGuard::TryEnter() {
  if (depth_ > 0 || closing_) return false;
  ++depth_;
  return true;
}

void SequenceGuard::Leave() {
  if (depth_ > 0) --depth_;
  if (depth_ == 0 && closing_ && onIdle) onIdle();
}

bool SequenceGuard::Wait(std::uint32_t ms) {
  // In slices, so that a close ends even the long pauses at once.
  for (std::uint32_t left = ms; left > 0 && !closing_;) {
    const std::uint32_t slice = std::min(left, waitSliceMs);
    if (delay_) delay_(slice);
    left -= slice;
  }
  return !closing_;
}

bool SequenceGuard::BeginClose() {
  closing_ = true;
  return depth_ > 0;
}

}  // namespace sondral
