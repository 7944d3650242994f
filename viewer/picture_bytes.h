#pragma once
// A picture of a window as the bytes of the forms it leaves in: the clipboard's device-independent bitmap, a BMP
// file and a PNG file, all from the same pixels, so that each holds exactly what the window showed.
#include <cstdint>
#include <optional>
#include <vector>

namespace sondral {

// Top-down rows of 0x00RRGGBB values, as a 32-bit DIB section holds them (blue in the lowest byte).
struct PicturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width × height
};

// A BITMAPINFOHEADER (40 bytes: 24 bits per pixel, BI_RGB, 96 dots per inch) and the rows bottom-up, each padded to
// four bytes: the form every program that takes a bitmap from the clipboard reads (CF_DIB).
[[nodiscard]] std::vector<std::uint8_t> DibBytes(const PicturePixels& picture);
// The 14-byte BITMAPFILEHEADER and DibBytes: a .bmp file.
[[nodiscard]] std::vector<std::uint8_t> BmpFileBytes(const PicturePixels& picture);
// An 8-bit RGB PNG file; nothing when the encoder failed (no memory).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> PngFileBytes(const PicturePixels& picture);

}  // namespace sondral
