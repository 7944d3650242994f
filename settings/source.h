#pragma once
// Where a run's samples come from and the rate recorded with them: the converter at 16 or 8 bits, or the sound
// card's recording device at one of soundRates. The bar's model holds the choice; a run takes it as a value at
// START, and its WAV header's width and rate come from this value alone.
#include <cstdint>
#include <string>
#include <utility>

namespace sondral {

// The sound card's recording device as chosen. By name (Sondral.ini's Device and DeviceNumber), so that a device
// unplugged earlier in the system's list does not move the choice; an empty name is the system's default. A record
// without the name gives the device by its place (byte 394), as earlier Sondrals stored it.
struct SoundDeviceChoice {
  bool byName = false;
  std::string name;  // as the system gives it, cut to 31 characters; several devices may share it
  int number = 1;    // which of the devices with that name, 1 the first
  int place = 0;     // 0 the system's default, k the k-th listed: last seen, and what byte 394 holds

  static SoundDeviceChoice AtPlace(int place) { return {false, {}, 1, place}; }
  static SoundDeviceChoice Named(std::string name, int number, int place) {
    return {true, std::move(name), number, place};
  }
  friend bool operator==(const SoundDeviceChoice&, const SoundDeviceChoice&) = default;
};

struct Source {
  enum class Kind : std::uint8_t { Converter, SoundCard };

  Kind kind = Kind::Converter;
  std::uint16_t bitsPerSample = 16;  // the converter's 16 or 8; the card records 16
  SoundDeviceChoice device;          // the card's
  std::int32_t rateHz = 0;           // recorded with the sample: the card's rate, the converter's nominal one

  static Source Converter(std::uint16_t bits, std::int32_t rateHz) { return {Kind::Converter, bits, {}, rateHz}; }
  static Source SoundCard(SoundDeviceChoice device, std::int32_t rateHz) {
    return {Kind::SoundCard, 16, std::move(device), rateHz};
  }
  static Source SoundCard(int place, std::int32_t rateHz) {
    return SoundCard(SoundDeviceChoice::AtPlace(place), rateHz);
  }

  bool IsSoundCard() const { return kind == Kind::SoundCard; }
  friend bool operator==(const Source&, const Source&) = default;
};

}  // namespace sondral
