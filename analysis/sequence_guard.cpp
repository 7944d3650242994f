#include "analysis/sequence_guard.h"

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
  if (closing_) return false;
  if (delay_) delay_(ms);
  return !closing_;
}

bool SequenceGuard::BeginClose() {
  closing_ = true;
  return depth_ > 0;
}

}  // namespace sondral
