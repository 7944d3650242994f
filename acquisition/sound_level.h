#pragma once
// The live value with the sound card chosen: the peak of a short read, in the 16-bit converter's counts. The device
// is held only from one tick to the next (about 100 ms of recording), so other programs can use it between, and
// nothing waits on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "acquisition/live_input.h"
#include "platform/sound_input.h"

namespace sondral {

inline constexpr char noSoundText[] = "None";
inline constexpr char soundBusyText[] = "Busy";

// The sample of largest magnitude (the first of equals), with its sign, as converter counts: sample / 64, rounded to
// a tenth, capped at the converter's top of +511.0. No samples read as 0.
double SoundPeakCounts(std::span<const std::int16_t> samples);

class LiveSoundLevel {
 public:
  // One tick of the live-input timer: opens the device for a short read, or takes that read and closes it.
  // Nothing while the read is still under way.
  std::optional<LiveReading> Tick(SoundInput& input, int device, int rateHz);
  bool Holding() const { return ring_ != nullptr; }
  // Lets the device go at once (a recording is about to open it, or a converter is chosen).
  void Release() { ring_.reset(); }

 private:
  std::unique_ptr<SoundRing> ring_;
};

}  // namespace sondral
