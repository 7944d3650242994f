#include "handoff/sequence_guard.h"

#include <algorithm>

namespace sondral {
namespace {

bool Admits(WaitOpenTo open, SequenceKind kind) {
  return open == WaitOpenTo::Everything || (open == WaitOpenTo::MessagesOnly && kind == SequenceKind::MessagesOnly);
}

}  // namespace

bool SequenceGuard::TryEnter(SequenceKind kind) {
  if (closing_) return false;
  if (depth_ > 0 && !(depth_ == 1 && Admits(open_, kind))) return false;
  ++depth_;
  return true;
}

void SequenceGuard::Leave() {
  if (depth_ > 0) --depth_;
  if (depth_ == 0 && closing_ && onIdle) onIdle();
}

bool SequenceGuard::Wait(std::uint32_t ms, WaitOpenTo open) {
  // A sequence let into this wait must not open its own waits to a third one.
  const WaitOpenTo outer = open_;
  if (depth_ == 1) open_ = open;
  // In slices, so that a close ends even the long pauses at once.
  for (std::uint32_t left = ms; left > 0 && !closing_;) {
    const std::uint32_t slice = std::min(left, waitSliceMs);
    if (delay_) delay_(slice);
    left -= slice;
  }
  open_ = outer;
  return !closing_;
}

bool SequenceGuard::BeginClose() {
  closing_ = true;
  return depth_ > 0;
}

}  // namespace sondral
