#include "acquisition/sound_device.h"

#include <string_view>

namespace sondral {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string NotConnectedText(const std::string& deviceName) {
  return "The sound input " + deviceName + " is not connected.";
}

std::optional<int> SoundDevicePlace(const SoundDeviceChoice& choice, const std::vector<std::string>& names) {
  const int listed = static_cast<int>(names.size());
  if (!choice.byName) return choice.place >= 1 && choice.place <= listed ? choice.place : 0;
  const std::string_view wanted = Trimmed(choice.name);
  if (wanted.empty()) return 0;
  int seen = 0;
  for (int k = 1; k <= listed; ++k) {
    if (Trimmed(names[static_cast<std::size_t>(k - 1)]) == wanted && ++seen == choice.number) return k;
  }
  return std::nullopt;
}

SoundDeviceChoice ListedDeviceChoice(const std::vector<std::string>& names, int place) {
  const int listed = static_cast<int>(names.size());
  if (place < 1 || place > listed) return SoundDeviceChoice::Named({}, 1, 0);
  const std::string& name = names[static_cast<std::size_t>(place - 1)];
  int number = 0;
  for (int k = 1; k <= place; ++k) {
    if (Trimmed(names[static_cast<std::size_t>(k - 1)]) == Trimmed(name)) ++number;
  }
  return SoundDeviceChoice::Named(name, number, place);
}

}  // namespace sondral
