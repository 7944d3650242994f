#pragma once
// Keeps the driver sequences apart: a sequence cannot start inside another one's waits (window messages run
// there), and closing the program ends every wait so that nothing more is sent once the close has begun.
#include <cstdint>
#include <functional>

namespace sondral {

// The longest piece of a wait between two looks at whether the program is closing.
inline constexpr std::uint32_t waitSliceMs = 250;

class SequenceGuard {
 public:
  explicit SequenceGuard(std::function<void(std::uint32_t ms)> delay) : delay_(std::move(delay)) {}

  // False while a sequence is in progress; then the request is refused.
  [[nodiscard]] bool TryEnter();
  void Leave();
  bool Busy() const { return depth_ > 0; }

  // Delay, in slices of at most waitSliceMs; false when the program began closing, before or during the wait:
  // the caller stops at once.
  [[nodiscard]] bool Wait(std::uint32_t ms);
  bool Closing() const { return closing_; }

  // Ends all waits. True when a sequence is still unwinding: the close then resumes from onIdle.
  [[nodiscard]] bool BeginClose();
  std::function<void()> onIdle;

 private:
  std::function<void(std::uint32_t)> delay_;
  int depth_ = 0;
  bool closing_ = false;
};

// Holds the guard for one sequence; `entered` says whether the sequence may run.
class SequenceScope {
 public:
  explicit SequenceScope(SequenceGuard& guard) : guard_(guard), entered_(guard.TryEnter()) {}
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
