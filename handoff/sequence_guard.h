#pragma once
// Keeps the driver sequences apart: a sequence cannot start inside another one's waits (window messages run
// there) unless that wait lets it in, and closing the program ends every wait so that nothing more is sent once
// the close has begun.
#include <cstdint>
#include <functional>

namespace sondral {

// The longest piece of a wait between two looks at whether the program is closing.
inline constexpr std::uint32_t waitSliceMs = 250;

// What a sequence sends to the outside programs.
enum class SequenceKind {
  Input,         // synthesised keys or clicks: they land wherever the keyboard focus happens to be
  MessagesOnly,  // window messages, DDE and program starts, addressed to one window or program
};

// Which sequences may run inside a wait (a button pressed meanwhile). They run to their end before the waiting
// sequence goes on, so nothing of theirs interleaves with its steps; what stays open is the outside program's
// answer to what was sent before the wait.
enum class WaitOpenTo {
  Nothing,
  MessagesOnly,  // an outside program is about to open a window that takes the keyboard focus
  Everything,    // nothing sent before the wait is still being answered
};

class SequenceGuard {
 public:
  explicit SequenceGuard(std::function<void(std::uint32_t ms)> delay) : delay_(std::move(delay)) {}

  // False while a sequence is in progress and not in a wait open to this kind, or while another sequence
  // already runs inside that wait; then the request is refused.
  [[nodiscard]] bool TryEnter(SequenceKind kind = SequenceKind::Input);
  void Leave();
  bool Busy() const { return depth_ > 0; }

  // Delay, in slices of at most waitSliceMs; false when the program began closing, before or during the wait:
  // the caller stops at once. Only the outermost sequence's waits can be open to others.
  [[nodiscard]] bool Wait(std::uint32_t ms, WaitOpenTo open = WaitOpenTo::Nothing);
  bool Closing() const { return closing_; }

  // Ends all waits. True when a sequence is still unwinding: the close then resumes from onIdle.
  [[nodiscard]] bool BeginClose();
  std::function<void()> onIdle;

 private:
  std::function<void(std::uint32_t)> delay_;
  int depth_ = 0;
  WaitOpenTo open_ = WaitOpenTo::Nothing;  // the outermost sequence's wait in progress
  bool closing_ = false;
};

// Holds the guard for one sequence; `entered` says whether the sequence may run.
class SequenceScope {
 public:
  explicit SequenceScope(SequenceGuard& guard, SequenceKind kind = SequenceKind::Input)
      : guard_(guard), entered_(guard.TryEnter(kind)) {}
  SequenceScope(const SequenceScope&) = delete;
  SequenceScope& operator=(const SequenceScope&) = delete;
  ~SequenceScope() {
    if (entered_) guard_.Leave();
  }
  bool Entered() const { return entered_; }

 private:
  SequenceGuard& guard_;
  bool entered_;
};

}  // namespace sondral
