#include "acquisition/sound_level.h"

#include <cmath>
#include <cstdlib>

#include "acquisition/live_input.h"
#include "acquisition/sound_capture.h"

namespace sondral {
namespace {

constexpr double countsPerSample = 1.0 / 64;
constexpr double topCounts = 511.0;

}  // namespace

double SoundPeakCounts(std::span<const std::int16_t> samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) {
    if (std::abs(static_cast<int>(sample)) > std::abs(peak)) peak = sample;
  }
  // The card's 32767 would read +512.0; the converter's counts end at +511.0.
  const double counts = std::floor(peak * countsPerSample * 10 + 0.5) * 0.1;
  return counts > topCounts ? topCounts : counts;
}

std::optional<LiveReading> LiveSoundLevel::Tick(int device, int rateHz) {
  if (SoundRing* ring = stream_.Ring(SoundUser::LiveValue)) {
    const auto read = ring->Filled();
    if (!read) {
      if (++waitedTicks_ < liveReadTicks) return std::nullopt;
      Release();
      return LiveReading{noSoundText, true};
    }
    LiveReading reading{FormatLiveValue(SoundPeakCounts(*read)), false};
    Release();
    return reading;
  }
  const int listed = static_cast<int>(stream_.DeviceNames().size());
  if (listed == 0) return LiveReading{noSoundText, true};
  SoundCaptureFormat format = CaptureFormatFor(device >= 1 && device <= listed ? device : 0, rateHz);
  format.bufferCount = 1;
  switch (stream_.Open(SoundUser::LiveValue, format)) {
    case SoundInputStatus::Ok:
      waitedTicks_ = 0;
      return std::nullopt;
    case SoundInputStatus::Busy:
      return LiveReading{soundBusyText, true};
    case SoundInputStatus::NoDevice:
    case SoundInputStatus::FormatRefused:
    case SoundInputStatus::DeviceFailed:
    case SoundInputStatus::NoMemory:
      break;
  }
  return LiveReading{noSoundText, true};
}

}  // namespace sondral
