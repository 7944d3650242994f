/*
 * Turns virtual-key codes into a channel number typed digit by digit. Start arms the entry with
 * the channel count, Key grows or trims the digits and checks them against that count on Enter,
 * and Prompt shows them. The count doubles as the active flag, so Chosen and Cancelled end the
 * entry by setting it back to 0.
 */
#include "viewer/channel_entry.h"

#include "viewer/quick_look_keys.h"

namespace sondral {
namespace {

// The digit a key stands for, or -1.
int DigitOf(std::uint32_t key) {
  if (key >= '0' && key <= '9') return static_cast<int>(key - '0');
  // The keypad's ten digit keys follow numpad0 in order, so either row gives the same digit.
  if (key >= quick_look_keys::numpad0 && key <= quick_look_keys::numpad0 + 9) {
    return static_cast<int>(key - quick_look_keys::numpad0);
  }
  return -1;
}

}  // namespace

void ChannelEntry::Start(std::size_t channels) {
  channels_ = channels;
  digits_.clear();
}

ChannelEntry::Outcome ChannelEntry::Key(std::uint32_t key) {
  namespace keys = quick_look_keys;
  if (!Active()) return Outcome::NotTaken;
  if (const int digit = DigitOf(key); digit >= 0) {
    // More digits than the channel count has can name no channel (and a leading 0 none at all).
    if (digits_.size() >= std::to_string(channels_).size() || (digits_.empty() && digit == 0)) {
      return Outcome::Refused;
    }
    digits_ += static_cast<char>('0' + digit);
    return Outcome::Typing;
  }
  switch (key) {
    case keys::backspace:
      if (digits_.empty()) return Outcome::Refused;
      digits_.pop_back();
      return Outcome::Typing;
    case keys::enter: {
      // Enter with no digits reads as 0, which the check below refuses; with 300 channels, "25"
      // sets chosen_ to 24.
      const std::size_t number = digits_.empty() ? 0 : std::stoul(digits_);
      if (number < 1 || number > channels_) return Outcome::Refused;
      chosen_ = number - 1;
      channels_ = 0;
      return Outcome::Chosen;
    }
    case keys::escape:
      channels_ = 0;
      return Outcome::Cancelled;
    default:
      return Outcome::NotTaken;
  }
}

std::string ChannelEntry::Prompt() const {
  return "Type a channel number from 1 to " + std::to_string(channels_) + ", then Enter: " + digits_;
}

}  // namespace sondral
