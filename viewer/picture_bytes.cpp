/*
 * Encodes a window's top-down 0x00RRGGBB pixels in three forms: a 24-bit bottom-up DIB for the
 * clipboard, the same bytes behind a BMP file header, and an RGB PNG that the stb encoder writes
 * into a byte vector. DIB and BMP share the info header and row writer, so their pixel bytes are
 * identical.
 */
#include "viewer/picture_bytes.h"

#include <cstddef>

#include "samplefiles/little_endian.h"

// The encoder is written to memory only; no file functions of the C library are compiled in.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace sondral {
namespace {

constexpr std::uint32_t infoHeaderBytes = 40;
constexpr std::uint32_t fileHeaderBytes = 14;
constexpr std::uint32_t pixelsPerMetre = 3780;  // 96 dots per inch

// Three bytes per pixel, rounded up to a multiple of four as bitmap rows need: width 5 gives 15,
// padded to 16.
std::uint32_t RowBytes(const PicturePixels& picture) {
  return (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
}

std::uint32_t PixelBytes(const PicturePixels& picture) {
  return RowBytes(picture) * static_cast<std::uint32_t>(picture.height);
}

void PutInfoHeader(std::vector<std::uint8_t>& bytes, const PicturePixels& picture) {
  AppendU32(bytes, infoHeaderBytes);
  AppendU32(bytes, static_cast<std::uint32_t>(picture.width));
  AppendU32(bytes, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up rows
  AppendU16(bytes, 1);                                           // planes
  AppendU16(bytes, 24);                                          // bits per pixel
  AppendU32(bytes, 0);                                           // BI_RGB
  AppendU32(bytes, PixelBytes(picture));
  AppendU32(bytes, pixelsPerMetre);
  AppendU32(bytes, pixelsPerMetre);
  AppendU32(bytes, 0);  // colours used
  AppendU32(bytes, 0);  // colours important
}

void PutRows(std::vector<std::uint8_t>& bytes, const PicturePixels& picture) {
  const std::size_t width = static_cast<std::size_t>(picture.width);
  const std::uint32_t padding = RowBytes(picture) - static_cast<std::uint32_t>(width) * 3;
  // Rows go last first because the header's positive height declares bottom-up rows, while the
  // pixels arrive top-down.
  for (int row = picture.height - 1; row >= 0; --row) {
    const std::uint32_t* pixel = picture.pixels.data() + static_cast<std::size_t>(row) * width;
    for (std::size_t x = 0; x < width; ++x) {
      // Taking the low byte first yields the blue, green, red order a 24-bit bitmap stores.
      bytes.push_back(static_cast<std::uint8_t>(pixel[x]));        // blue
      bytes.push_back(static_cast<std::uint8_t>(pixel[x] >> 8));   // green
      bytes.push_back(static_cast<std::uint8_t>(pixel[x] >> 16));  // red
    }
    for (std::uint32_t i = 0; i < padding; ++i) bytes.push_back(0);
  }
}

// The stb write callback: appends the encoder's bytes to the vector given as its context.
void AppendTo(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::vector<std::uint8_t> DibBytes(const PicturePixels& picture) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(infoHeaderBytes + PixelBytes(picture));
  PutInfoHeader(bytes, picture);
  PutRows(bytes, picture);
  return bytes;
}

std::vector<std::uint8_t> BmpFileBytes(const PicturePixels& picture) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(fileHeaderBytes + infoHeaderBytes + PixelBytes(picture));
  bytes.push_back('B');
  bytes.push_back('M');
  // The whole file's size, 14 + 40 + pixel bytes; e.g. a 5 × 2 picture has 16-byte rows, so 54 +
  // 32 = 86.
  AppendU32(bytes, fileHeaderBytes + infoHeaderBytes + PixelBytes(picture));
  AppendU32(bytes, 0);  // reserved
  // Offset of the first pixel byte: right after both headers, since a 24-bit BI_RGB bitmap has no
  // colour table.
  AppendU32(bytes, fileHeaderBytes + infoHeaderBytes);
  PutInfoHeader(bytes, picture);
  PutRows(bytes, picture);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> PngFileBytes(const PicturePixels& picture) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  // The encoder takes R, G, B in that order, so each value's bytes are taken high first, the
  // reverse of PutRows; rows stay top-down as PNG keeps them.
  for (const std::uint32_t pixel : picture.pixels) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  std::vector<std::uint8_t> png;
  // The stride is width × 3 with no padding; a zero return from the encoder becomes no result.
  if (!stbi_write_png_to_func(AppendTo, &png, picture.width, picture.height, 3, rgb.data(), picture.width * 3)) {
    return std::nullopt;
  }
  return png;
}

}  // namespace sondral
