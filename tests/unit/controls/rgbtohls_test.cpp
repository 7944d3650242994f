/*
 * Checks the RGB and HLS conversions on a 0 to 240 scale. ColorToHls packs hue, lightness and
 * saturation into one value, which UnpackHls splits. HlsToColor turns the three values back into a
 * Color, and HueToChannel computes one channel from a hue. Two parameter tables hold known colour
 * pairs, and the round trips show which colours come back unchanged.
 */
#include "controls/rgbtohls.h"

#include <gtest/gtest.h>

#include "controls/color.h"

namespace sondral {
namespace {

struct HlsCase {
  Color rgb;
  int hue;
  int lightness;
  int saturation;
};

class ColorToHlsTable : public ::testing::TestWithParam<HlsCase> {};

TEST_P(ColorToHlsTable, GivesThePublishedHls) {
  const HlsCase& c = GetParam();
  // Greys, black and white in the table get hue 160 with saturation 0.
  const Hls hls = UnpackHls(ColorToHls(c.rgb));
  EXPECT_EQ(hls.hue, c.hue);
  EXPECT_EQ(hls.lightness, c.lightness);
  EXPECT_EQ(hls.saturation, c.saturation);
}

INSTANTIATE_TEST_SUITE_P(Vectors, ColorToHlsTable,
                         ::testing::Values(HlsCase{Rgb(255, 0, 0), 0, 120, 240}, HlsCase{Rgb(0, 255, 0), 80, 120, 240},
                                           HlsCase{Rgb(0, 0, 255), 160, 120, 240},
                                           HlsCase{Rgb(255, 255, 255), 160, 240, 0}, HlsCase{Rgb(0, 0, 0), 160, 0, 0},
                                           HlsCase{Rgb(128, 0, 0), 0, 60, 240}, HlsCase{Rgb(0, 128, 128), 120, 60, 240},
                                           HlsCase{Rgb(128, 128, 128), 160, 120, 0}));

// 0xF03C78 splits into 0x78 = 120 hue, 0x3C = 60 lightness and 0xF0 = 240 saturation, which is the
// teal row.
TEST(ColorToHls, PacksHueLightnessSaturationLowByteFirst) { EXPECT_EQ(ColorToHls(Rgb(0, 128, 128)), 0xF03C78u); }

// 0xFF0000FF differs from red only in the top byte.
TEST(ColorToHls, IgnoresTheUpperByte) { EXPECT_EQ(ColorToHls(0xFF0000FFu), ColorToHls(Rgb(255, 0, 0))); }

TEST(ColorToHls, CountsARedTieAsRed) {
  // Red and blue both at max: the red test comes first, so hue = Bd - Gd = 0 - 40 + 240.
  EXPECT_EQ(UnpackHls(ColorToHls(Rgb(255, 0, 255))).hue, 200);
}

struct RgbCase {
  int hue;
  int lightness;
  int saturation;
  Color rgb;
};

class HlsToColorTable : public ::testing::TestWithParam<RgbCase> {};

TEST_P(HlsToColorTable, GivesThePublishedRgb) {
  const RgbCase& c = GetParam();
  // Hue 240 gives the same red as hue 0, so the hue wraps.
  EXPECT_EQ(HlsToColor(static_cast<std::int16_t>(c.hue), static_cast<std::int16_t>(c.lightness),
                       static_cast<std::int16_t>(c.saturation)),
            c.rgb);
}

INSTANTIATE_TEST_SUITE_P(Vectors, HlsToColorTable,
                         ::testing::Values(RgbCase{0, 200, 240, Rgb(255, 170, 170)},
                                           RgbCase{0, 50, 240, Rgb(106, 0, 0)}, RgbCase{240, 120, 240, Rgb(255, 0, 0)},
                                           RgbCase{160, 120, 0, Rgb(127, 127, 127)},
                                           RgbCase{80, 200, 240, Rgb(170, 255, 170)},
                                           RgbCase{80, 50, 240, Rgb(0, 106, 0)}));

TEST(RgbHlsRoundTrip, GreyComesBackOneLower) {
  // Grey 128 unpacks to lightness 120, and lightness 120 converts back to 127, one below the
  // start.
  const Hls hls = UnpackHls(ColorToHls(Rgb(128, 128, 128)));
  EXPECT_EQ(HlsToColor(static_cast<std::int16_t>(hls.hue), static_cast<std::int16_t>(hls.lightness),
                       static_cast<std::int16_t>(hls.saturation)),
            Rgb(127, 127, 127));
}

TEST(RgbHlsRoundTrip, PrimariesComeBackExactly) {
  for (const Color c : {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(0, 128, 128), Rgb(128, 0, 0)}) {
    const Hls hls = UnpackHls(ColorToHls(c));
    EXPECT_EQ(HlsToColor(static_cast<std::int16_t>(hls.hue), static_cast<std::int16_t>(hls.lightness),
                         static_cast<std::int16_t>(hls.saturation)),
              c)
        << std::hex << c;
  }
}

// With 0 and 240 as the first two arguments, hue 20 on the rising edge and hue 140 on the falling
// edge both land halfway, at 120. The -80 and 320 cases fold to 160 and 80 by adding or
// subtracting 240.
TEST(HueToChannel, WrapsTheHueOnceEachWay) {
  EXPECT_EQ(HueToChannel(0, 240, -80), HueToChannel(0, 240, 160));
  EXPECT_EQ(HueToChannel(0, 240, 320), HueToChannel(0, 240, 80));
  EXPECT_EQ(HueToChannel(0, 240, 20), 120);   // rising edge, rounded
  EXPECT_EQ(HueToChannel(0, 240, 140), 120);  // falling edge
  EXPECT_EQ(HueToChannel(10, 240, 200), 10);  // the low plateau
}

}  // namespace
}  // namespace sondral
