#pragma once
// Colour values of the controls: red in bits 0..7, green 8..15, blue 16..23. A value with the top bit set names a
// system colour, which only the platform can turn into RGB; the controls take a resolver for that.
#include <cstdint>
#include <functional>

namespace sondral {

using Color = std::uint32_t;
using ColorResolver = std::function<Color(Color)>;

inline constexpr Color systemColorFlag = 0x80000000u;
inline constexpr Color clBlack = 0x000000;
// System colours by their Win32 index, with the top bit set.
inline constexpr Color clWindowText = systemColorFlag | 8;
inline constexpr Color clBtnFace = systemColorFlag | 15;
inline constexpr Color clBtnShadow = systemColorFlag | 16;
inline constexpr Color clBtnHighlight = systemColorFlag | 20;

inline constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>(red) | static_cast<Color>(green) << 8 | static_cast<Color>(blue) << 16;
}
inline constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
inline constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

// Without a platform: plain colours as they are, a system colour's low three bytes.
inline Color PlainRgb(Color c) { return c & 0xFFFFFF; }

}  // namespace sondral
