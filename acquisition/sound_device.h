#pragma once
// The chosen recording device among those the system lists now. The system numbers its devices by their place in
// its list, which moves when one earlier in it is unplugged; a choice by name and number stays with its device.
#include <optional>
#include <string>
#include <vector>

#include "settings/source.h"

namespace sondral {

// "The sound input <name> is not connected."
std::string NotConnectedText(const std::string& deviceName);

// The chosen device's place in `names` (1 the first), 0 for the system's default; nothing when a device chosen by
// name is not listed (not connected). By name, the number-th of the devices with that name (blanks around names
// are not compared: Sondral.ini drops them). By place (a record without the name), a place past the list is the
// default, as earlier Sondrals had it.
std::optional<int> SoundDevicePlace(const SoundDeviceChoice& choice, const std::vector<std::string>& names);

// The choice of the k-th listed device by its name and its number among devices of that name; 0 (or a place past
// the list) the system's default.
SoundDeviceChoice ListedDeviceChoice(const std::vector<std::string>& names, int place);

}  // namespace sondral
