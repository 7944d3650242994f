#pragma once
// Colour values of the controls: red in bits 0..7, green 8..15, blue 16..23. A value with the top bit set names a
// system colour, which only the platform can turn into RGB; the controls take a resolver for that.
#include <cstdint>
#include <functional>

namespace sondral {

using Color = std::uint32_t;
using ColorResolver = std::function<Color(Color)>;

inline constexpr Color systemColorFlag = 0x80000000u;
// The named colours forms are designed with.
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clGray = 0x808080;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clNavy = 0x800000;
inline constexpr Color clPurple = 0x800080;
inline constexpr Color clAqua = 0xFFFF00;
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
