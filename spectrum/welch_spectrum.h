#pragma once
// The spectrum the viewer shows: Welch's method exactly as scipy.signal.welch computes it with window='hann'
// (the periodic window, get_window's default), nperseg = min(N, 65536), noverlap = nperseg / 2 (rounded down),
// detrend='constant' (each segment's mean removed), scaling='spectrum', average='mean', one-sided, trailing samples
// that fill no whole segment left out.
//
// Levels are in dB relative to a full-scale sine: a sine of amplitude `fullScale` (32767 for 16-bit samples, 127
// for 8-bit ones once made signed) whose frequency falls on a bin reads 0 dB at that bin. Spectrum scaling (power
// per bin rather than per hertz) is chosen for that: a sine's peak reads its level whatever the rate and segment
// length, while noise reads lower the longer the segments.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "samplefiles/channel_values.h"

namespace sondral {

inline constexpr std::size_t maxSegmentLength = 65536;  // samples
inline constexpr double silenceDb = -300.0;             // the level of a bin with no power at all

struct Spectrum {
  double binHz = 0;               // bin k lies at k × binHz: 0 … rateHz / 2
  std::size_t segmentLength = 0;  // samples
  std::size_t segmentCount = 0;
  std::vector<double> levelDb;  // bins 0 … segmentLength / 2; none for an empty sample
};

// How a long computation reports and is stopped from another thread (a window's).
struct WelchProgress {
  // After each block of segments, on whichever worker summed it: blocks done so far and in all.
  std::function<void(std::size_t done, std::size_t total)> onBlockDone;
  // Set from any thread: the workers take no further block and the result is an empty spectrum.
  std::atomic<bool> stop{false};
};

// `workers` threads share the segments (1 runs on the calling thread alone). The result is the same to the bit
// whatever their number: segments are summed in fixed blocks, and the blocks' sums added in order.
[[nodiscard]] Spectrum WelchSpectrum(std::span<const std::int16_t> samples, double fullScale, double rateHz,
                                     unsigned workers, WelchProgress* progress = nullptr);
// The same for one channel of any width; `fullScale` in its values.
[[nodiscard]] Spectrum ChannelSpectrum(const ChannelValues& values, double fullScale, double rateHz, unsigned workers,
                                       WelchProgress* progress = nullptr);

}  // namespace sondral
