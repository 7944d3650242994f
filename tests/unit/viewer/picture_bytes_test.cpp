/*
 * Tests the conversion of PicturePixels (width, height, and one 0xRRGGBB value per pixel, top row
 * first) into a bitmap info header with bottom-up BGR rows padded to four bytes, a BMP file made
 * of a file header and that bitmap, and a PNG that a test decoder must turn back into the same
 * pixels.
 */
#include "viewer/picture_bytes.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/fakes/png_decoder.h"

namespace sondral {
namespace {

// Three by two: odd widths show the rows' padding to four bytes.
const PicturePixels smallPicture{3, 2, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203}};

// Each row is 3 pixels × 3 bytes = 9 bytes, padded to 12, so two rows make the 24 pixel bytes
// recorded in the header. Pixel 0x112233 is stored as 33 22 11.
TEST(PictureBytes, TheBitmapIsBottomUpBgrWithPaddedRows) {
  const std::vector<std::uint8_t> expected = {
      40,   0,    0,    0,    3,    0,    0,    0,    2,    0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, bits
      0,    0,    0,    0,    24,   0,    0,    0,                                 // BI_RGB, the pixels' bytes
      0xC4, 0x0E, 0,    0,    0xC4, 0x0E, 0,    0,    0,    0, 0, 0, 0, 0, 0,  0,
      0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0,  // the bottom row first
      0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0};
  EXPECT_EQ(DibBytes(smallPicture), expected);
}

TEST(PictureBytes, TheBmpFileIsItsHeaderAndTheBitmap) {
  const std::vector<std::uint8_t> dib = DibBytes(smallPicture);
  // "BM", then the file size 78 = 14 + 40 + 24, two reserved zero fields, and the pixels' offset
  // 54 = 14 + 40.
  std::vector<std::uint8_t> expected = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  expected.insert(expected.end(), dib.begin(), dib.end());
  EXPECT_EQ(BmpFileBytes(smallPicture), expected);
}

TEST(PictureBytes, ThePngDecodesToTheSamePixels) {
  // The width of 37 is odd, so PNG rows are not word-aligned. The pixel values come from a formula
  // so that neighbouring pixels differ.
  PicturePixels picture{37, 5, {}};
  for (int i = 0; i < picture.width * picture.height; ++i)
    picture.pixels.push_back(0x010203u * static_cast<std::uint32_t>(i) ^ 0x5A3C96u);
  const std::optional<std::vector<std::uint8_t>> png = PngFileBytes(picture);
  ASSERT_TRUE(png);
  const std::optional<PicturePixels> decoded = testing::DecodePng(*png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, picture.width);
  EXPECT_EQ(decoded->height, picture.height);
  // PNG is lossless, so every pixel must match exactly.
  EXPECT_EQ(decoded->pixels, picture.pixels);
}

}  // namespace
}  // namespace sondral
