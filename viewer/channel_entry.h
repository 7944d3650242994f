#pragma once
// A channel number typed into Quick Look, for a file with more channels than its menu lists: the menu's "More..."
// starts it, the digits typed make the number, Enter shows that channel, Esc gives up. Its prompt stands in the
// window's status line. Keys, not a dialog: nothing to place, and every step is a key a test can send.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sondral {

class ChannelEntry {
 public:
  enum class Outcome {
    NotTaken,   // not typing, or a key that is none of the entry's: the window's own keys go on working
    Typing,     // the number changed; the prompt shows it
    Refused,    // a number with no such channel, or too long to be one: nothing changed
    Chosen,     // Enter on a channel that exists: Chosen() says which
    Cancelled,  // Esc: the entry is over
  };

  // Starts an empty entry for a file of `channels` channels.
  void Start(std::size_t channels);
  [[nodiscard]] bool Active() const { return channels_ != 0; }
  // A virtual-key code: a digit of either row, Backspace, Enter or Esc. Ends the entry on Chosen and Cancelled.
  Outcome Key(std::uint32_t key);
  // After Chosen: the channel, counted from 0.
  [[nodiscard]] std::size_t Chosen() const { return chosen_; }
  // While active: "Type a channel number from 1 to 300, then Enter: 25"
  [[nodiscard]] std::string Prompt() const;

 private:
  std::size_t channels_ = 0;  // 0: no entry
  std::string digits_;
  std::size_t chosen_ = 0;
};

}  // namespace sondral
