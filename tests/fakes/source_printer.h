#pragma once
// How a failed comparison of sources reads: "sound card 2 at 22050 Hz", "8-bit converter at 830000 Hz".
#include <ostream>

#include "settings/source.h"

namespace sondral {

inline void PrintTo(const Source& source, std::ostream* out) {
  if (source.IsSoundCard()) {
    *out << "sound card " << source.device << " at " << source.rateHz << " Hz";
  } else {
    *out << source.bitsPerSample << "-bit converter at " << source.rateHz << " Hz";
  }
}

}  // namespace sondral
