/*
 * Gives the live value from the sound card one tick at a time. A tick that finds no live ring open
 * opens a one-buffer ring on the shared stream, and later ticks read that buffer once it is
 * filled, turning its loudest sample into converter counts and releasing the ring. A buffer that
 * has not come back after liveReadTicks ticks releases the ring and shows the no-sound text.
 */
#include "acquisition/sound_level.h"

#include <cmath>
#include <cstdlib>

#include "acquisition/live_input.h"
#include "acquisition/sound_capture.h"
#include "acquisition/sound_device.h"

namespace sondral {
namespace {

constexpr double countsPerSample = 1.0 / 64;
constexpr double topCounts = 511.0;

}  // namespace

double SoundPeakCounts(std::span<const std::int16_t> samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) {
    // Keeps the signed sample of largest magnitude, and the first of equal magnitudes wins, so -5
    // stays ahead of a later +5.
    if (std::abs(static_cast<int>(sample)) > std::abs(peak)) peak = sample;
  }
  // The card's 32767 would read +512.0; the converter's counts end at +511.0.
  const double counts = std::floor(peak * countsPerSample * 10 + 0.5) * 0.1;
  return counts > topCounts ? topCounts : counts;
}

std::optional<LiveReading> LiveSoundLevel::Tick(const SoundDeviceChoice& device, int rateHz) {
  if (SoundRing* ring = stream_.Ring(SoundUser::LiveValue)) {
    const auto read = ring->Filled();
    if (!read) {
      // A tick without a filled buffer shows nothing new until liveReadTicks ticks have passed.
      if (++waitedTicks_ < liveReadTicks) return std::nullopt;
      Release();
      return LiveReading{noSoundText, true};
    }
    LiveReading reading{FormatLiveValue(SoundPeakCounts(*read)), false};
    Release();
    return reading;
  }
  const std::vector<std::string> names = stream_.DeviceNames();
  const std::optional<int> place = SoundDevicePlace(device, names);
  // A device chosen by name that is not listed shows the no-sound text instead of opening the
  // default.
  if (names.empty() || !place) return LiveReading{noSoundText, true};
  SoundCaptureFormat format = CaptureFormatFor(*place, rateHz);
  // One buffer is enough for a reading: a buffer of the recording's length for this rate, but only
  // one of them.
  format.bufferCount = 1;
  switch (stream_.Open(SoundUser::LiveValue, format)) {
    case SoundInputStatus::Ok:
      waitedTicks_ = 0;
      // Nothing to show yet: a later tick reads the buffer.
      return std::nullopt;
    // Busy gets its own text; every other failure falls through to the no-sound text.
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
