#pragma once
// The live value with the sound card chosen: the peak of a short read, in the 16-bit converter's counts. The device
// is held only from one tick to the next (about 100 ms of recording), so other programs can use it between, and
// nothing waits on it. The device is opened through the program's one sound stream, which refuses it while a
// recording has the stream.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "acquisition/live_input.h"
#include "acquisition/sound_stream.h"
#include "settings/source.h"

namespace sondral {

inline constexpr char noSoundText[] = "None";
inline constexpr char soundBusyText[] = "Busy";
inline constexpr int liveReadTicks = 5;  // a short read not back after this many ticks never will be

// The sample of largest magnitude (the first of equals), with its sign, as converter counts: sample / 64, rounded to
// a tenth, capped at the converter's top of +511.0. No samples read as 0.
double SoundPeakCounts(std::span<const std::int16_t> samples);

class LiveSoundLevel {
 public:
  explicit LiveSoundLevel(SoundStream& stream) : stream_(stream) {}

  // One tick of the live-input timer: opens the device for a short read, or takes that read and closes it.
  // Nothing while the read is still under way; "None" when it has not come back after liveReadTicks ticks (the
  // device is let go, and the next tick tries again). The device is looked up only when a read is opened: "None"
  // when the system lists none, or the chosen one is not connected.
  std::optional<LiveReading> Tick(const SoundDeviceChoice& device, int rateHz);
  bool Holding() { return stream_.Ring(SoundUser::LiveValue) != nullptr; }
  // Lets the device go at once (a converter is chosen).
  void Release() { stream_.Close(SoundUser::LiveValue); }

 private:
  SoundStream& stream_;
  int waitedTicks_ = 0;
};

}  // namespace sondral
