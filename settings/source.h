#pragma once
// Where a run's samples come from and the rate recorded with them: the converter at 16 or 8 bits, or the sound
// card's recording device at one of soundRates. The bar's model holds the choice; a run takes it as a value at
// START, and its WAV header's width and rate come from this value alone.
#include <cstdint>

namespace sondral {

struct Source {
  enum class Kind : std::uint8_t { Converter, SoundCard };

  Kind kind = Kind::Converter;
  std::uint16_t bitsPerSample = 16;  // the converter's 16 or 8; the card records 16
  int device = 0;                    // the card's: 0 the system's default, k the k-th recording device it lists
  std::int32_t rateHz = 0;           // recorded with the sample: the card's rate, the converter's nominal one

  static constexpr Source Converter(std::uint16_t bits, std::int32_t rateHz) {
    return {Kind::Converter, bits, 0, rateHz};
  }
  static constexpr Source SoundCard(int device, std::int32_t rateHz) { return {Kind::SoundCard, 16, device, rateHz}; }

  constexpr bool IsSoundCard() const { return kind == Kind::SoundCard; }
  friend constexpr bool operator==(const Source&, const Source&) = default;
};

}  // namespace sondral
