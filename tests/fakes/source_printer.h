#pragma once
// How a failed comparison of sources reads: "sound card \"Line In\" #2 at place 3 at 22050 Hz", "8-bit converter at
// 830000 Hz".
#include <ostream>

#include "settings/source.h"

namespace sondral {

inline void PrintTo(const SoundDeviceChoice& device, std::ostream* out) {
  if (device.byName) *out << "\"" << device.name << "\" #" << device.number << " ";
  *out << "at place " << device.place;
}

inline void PrintTo(const Source& source, std::ostream* out) {
  if (source.IsSoundCard()) {
    *out << "sound card ";
    PrintTo(source.device, out);
    *out << " at " << source.rateHz << " Hz";
  } else {
    *out << source.bitsPerSample << "-bit converter at " << source.rateHz << " Hz";
  }
}

}  // namespace sondral
