#pragma once
// The rates the sound card records at; the record stores the chosen one as its index here (byte 395).
#include <array>
#include <cstddef>
#include <cstdint>

namespace sondral {

inline constexpr std::array<std::int32_t, 8> soundRates{8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000};
inline constexpr int defaultSoundRateIndex = 5;  // 44100 Hz

// The stored index, or the default's when a record holds one past the list.
inline constexpr int SoundRateIndexOr(int stored) {
  return stored >= 0 && stored < static_cast<int>(soundRates.size()) ? stored : defaultSoundRateIndex;
}

// The rate in Hz at a stored index (the default's past the list).
inline constexpr std::int32_t SoundRateHz(int stored) {
  return soundRates[static_cast<std::size_t>(SoundRateIndexOr(stored))];
}

// The index the record stores for a rate; the default's for a rate not in the list.
inline constexpr int SoundRateIndexOf(std::int32_t rateHz) {
  for (std::size_t i = 0; i < soundRates.size(); ++i) {
    if (soundRates[i] == rateHz) return static_cast<int>(i);
  }
  return defaultSoundRateIndex;
}

}  // namespace sondral
