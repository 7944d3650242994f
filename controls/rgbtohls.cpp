/*
 * Converts between packed RGB colours (red in the low byte) and packed HLS triples using integer
 * arithmetic on the HlsScale and RgbScale ranges. Most divisions round to nearest by adding half
 * the divisor. ColorToHls and UnpackHls feed HlsToColor, which builds each channel with
 * HueToChannel.
 */
#include "controls/rgbtohls.h"

#include <algorithm>

namespace sondral {
namespace {

constexpr int sixth = HlsScale / 6;  // 40: one hue sector
constexpr int greenHue = HlsScale / 3;
constexpr int blueHue = 2 * HlsScale / 3;

// Wraps by one full turn either way; a hue equal to HlsScale itself is left as is.
int WrapHue(int hue) {
  if (hue < 0) hue += HlsScale;
  if (hue > HlsScale) hue -= HlsScale;
  return hue;
}

int ChannelTo255(int channel) { return (channel * RgbScale + HlsScale / 2) / HlsScale; }

}  // namespace

std::uint32_t ColorToHls(std::uint32_t rgb) {
  const int r = static_cast<int>(rgb & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>((rgb >> 16) & 0xFF);
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  const int sum = max + min;
  // Lightness is the rounded, rescaled mean of the largest and smallest channel. A grey (max equal
  // to min) keeps GreyHue and zero saturation.
  const int lightness = (sum * HlsScale + RgbScale) / (2 * RgbScale);
  int hue = GreyHue;
  int saturation = 0;
  if (max != min) {
    const int d = max - min;
    if (lightness <= HlsScale / 2) {
      saturation = (d * HlsScale + sum / 2) / sum;
    } else {
      const int rest = 2 * RgbScale - sum;
      saturation = (d * HlsScale + rest / 2) / rest;
    }
    // Each channel's distance below the maximum, scaled to one sector. For pure red, gd and bd are
    // both one sector and rd is 0, so hue = bd - gd = 0.
    const int rd = ((max - r) * sixth + d / 2) / d;
    const int gd = ((max - g) * sixth + d / 2) / d;
    const int bd = ((max - b) * sixth + d / 2) / d;
    if (r == max) {
      hue = bd - gd;
    } else if (g == max) {
      hue = greenHue + rd - bd;
    } else {
      hue = blueHue + gd - rd;
    }
    hue = WrapHue(hue);
  }
  return static_cast<std::uint32_t>(hue) | static_cast<std::uint32_t>(lightness) << 8 |
         static_cast<std::uint32_t>(saturation) << 16;
}

Hls UnpackHls(std::uint32_t packed) {
  return {static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
          static_cast<int>((packed >> 16) & 0xFF)};
}

std::int16_t HueToChannel(std::int16_t a, std::int16_t b, std::int16_t hue) {
  const int h = WrapHue(hue);
  int channel = a;
  // A trapezoid over the hue circle: it rises from a to b across the first sector, stays at b up
  // to half the scale, falls back to a by two thirds, and is a for the rest.
  if (h < sixth) {
    channel = a + ((b - a) * h + sixth / 2) / sixth;
  } else if (h < HlsScale / 2) {
    channel = b;
  } else if (h < blueHue) {
    channel = a + ((b - a) * (blueHue - h) + sixth / 2) / sixth;
  }
  return static_cast<std::int16_t>(channel);
}

std::uint32_t HlsToColor(std::int16_t hue, std::int16_t lightness, std::int16_t saturation) {
  int r;
  int g;
  int b;
  if (saturation == 0) {
    r = g = b = lightness * RgbScale / HlsScale;
  } else {
    const int l = lightness;
    const int s = saturation;
    const int m2 =
        l <= HlsScale / 2 ? (l * (HlsScale + s) + HlsScale / 2) / HlsScale : l + s - (l * s + HlsScale / 2) / HlsScale;
    // m1 and m2 are each channel's low and high values. Red and blue read the same curve a third
    // of the scale ahead of and behind green's hue.
    const auto m1 = static_cast<std::int16_t>(2 * l - m2);
    const auto top = static_cast<std::int16_t>(m2);
    r = ChannelTo255(HueToChannel(m1, top, static_cast<std::int16_t>(hue + greenHue)));
    g = ChannelTo255(HueToChannel(m1, top, hue));
    b = ChannelTo255(HueToChannel(m1, top, static_cast<std::int16_t>(hue - greenHue)));
  }
  return (static_cast<std::uint32_t>(r) & 0xFF) | (static_cast<std::uint32_t>(g) & 0xFF) << 8 |
         (static_cast<std::uint32_t>(b) & 0xFF) << 16;
}

}  // namespace sondral
