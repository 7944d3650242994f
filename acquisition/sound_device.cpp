/*
 * Finds the chosen recording device among the names the system lists now, turns a listed place
 * back into a choice by name and number, and words the message for a chosen device that is not
 * listed.
 */
#include "acquisition/sound_device.h"

#include "settings/ini_text.h"

namespace sondral {

std::string NotConnectedText(const std::string& deviceName) {
  return "The sound input " + deviceName + " is not connected.";
}

std::optional<int> SoundDevicePlace(const SoundDeviceChoice& choice, const std::vector<std::string>& names) {
  const int listed = static_cast<int>(names.size());
  // A choice by place outside the list, or an empty name, means the default, 0.
  if (!choice.byName) return choice.place >= 1 && choice.place <= listed ? choice.place : 0;
  const std::string_view wanted = TrimIniBlanks(choice.name);
  if (wanted.empty()) return 0;
  int seen = 0;
  for (int k = 1; k <= listed; ++k) {
    // Equal names are told apart by order: with A, B, A listed, name A and number 2 give place 3.
    if (TrimIniBlanks(names[static_cast<std::size_t>(k - 1)]) == wanted && ++seen == choice.number) return k;
  }
  return std::nullopt;
}

SoundDeviceChoice ListedDeviceChoice(const std::vector<std::string>& names, int place) {
  const int listed = static_cast<int>(names.size());
  if (place < 1 || place > listed) return SoundDeviceChoice::Named({}, 1, 0);
  const std::string& name = names[static_cast<std::size_t>(place - 1)];
  int number = 0;
  // number counts the devices of this name up to and including this place, so SoundDevicePlace
  // finds this place again.
  for (int k = 1; k <= place; ++k) {
    if (TrimIniBlanks(names[static_cast<std::size_t>(k - 1)]) == TrimIniBlanks(name)) ++number;
  }
  return SoundDeviceChoice::Named(name, number, place);
}

}  // namespace sondral
