#pragma once
// Integer RGB <-> HLS conversion on a 0..240 scale, from which the LED and the elliptic panel derive shades.
// Every division truncates toward zero, as the shades of the artwork were computed that way.
#include <cstdint>

namespace sondral {

inline constexpr int HlsScale = 240;  // full scale of hue, lightness and saturation; hue 0 and 240 are red
inline constexpr int RgbScale = 255;  // full scale of a channel
inline constexpr int GreyHue = 160;   // hue reported when all channels are equal

// Packed HLS: hue in bits 0..7, lightness in 8..15, saturation in 16..23.
struct Hls {
  int hue;
  int lightness;
  int saturation;
};

// rgb: red in bits 0..7, green 8..15, blue 16..23; the upper byte is ignored (resolve system colours first).
std::uint32_t ColorToHls(std::uint32_t rgb);
Hls UnpackHls(std::uint32_t packed);
std::int16_t HueToChannel(std::int16_t a, std::int16_t b, std::int16_t hue);
std::uint32_t HlsToColor(std::int16_t hue, std::int16_t lightness, std::int16_t saturation);

}  // namespace sondral
