/*
 * Writes and reads uncompressed 24-bit BMP files for a Picture, whose pixels are COLORREF values
 * stored in rows from top to bottom. SaveBmp writes the rows in the bottom-up order the file uses.
 * It stores each pixel as blue, green and red bytes and pads every row to a multiple of four
 * bytes. LoadBmp undoes both steps and gives no picture for anything it cannot read this way.
 */
#pragma once
// 24-bit BMP files of captured pictures, for the screenshot reference and for a failed run's actual image.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sondral::win::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // rows top to bottom
  // There is no bounds check, so x must lie in [0, width) and y in [0, height).
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline bool SaveBmp(const std::string& path, const Picture& picture) {
  // Each row is padded to a multiple of four bytes. A width of 5 needs 15 bytes, which rounds up
  // to a stride of 16.
  const int stride = (picture.width * 3 + 3) & ~3;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * picture.height);
  BITMAPFILEHEADER file{};
  // This is the BMP signature, which LoadBmp checks again when it reads the file.
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = picture.height;  // bottom-up
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = imageSize;
  std::vector<char> rows(imageSize, 0);
  for (int y = 0; y < picture.height; ++y) {
    // Picture row y goes to file row height-1-y. With a height of 3, picture row 0 is the last row
    // in the file.
    char* row = rows.data() + static_cast<std::size_t>((picture.height - 1 - y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      const COLORREF c = picture.At(x, y);
      row[3 * x] = static_cast<char>(GetBValue(c));
      row[3 * x + 1] = static_cast<char>(GetGValue(c));
      row[3 * x + 2] = static_cast<char>(GetRValue(c));
    }
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
  // The result is the stream's state after all three writes, so a file that failed to open or a
  // short write gives false.
  return static_cast<bool>(out);
}

inline std::optional<Picture> LoadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  // A file shorter than the two headers yields no picture.
  if (!in.read(reinterpret_cast<char*>(&file), sizeof file) || !in.read(reinterpret_cast<char*>(&info), sizeof info)) {
    return std::nullopt;
  }
  // A negative biHeight (a top-down file) is refused, and so is any depth other than 24 bits.
  if (file.bfType != 0x4D42 || info.biBitCount != 24 || info.biHeight <= 0 || info.biWidth <= 0) return std::nullopt;
  Picture picture{info.biWidth, info.biHeight, {}};
  const int stride = (picture.width * 3 + 3) & ~3;
  std::vector<unsigned char> rows(static_cast<std::size_t>(stride * picture.height));
  // The pixel data starts at bfOffBits, which may lie past the two headers.
  in.seekg(file.bfOffBits);
  if (!in.read(reinterpret_cast<char*>(rows.data()), static_cast<std::streamsize>(rows.size()))) return std::nullopt;
  picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const unsigned char* row = rows.data() + static_cast<std::size_t>((picture.height - 1 - y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      // The file stores blue, green and red in that order, so the bytes are passed to RGB in
      // reverse.
      picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
  }
  return picture;
}

}  // namespace sondral::win::testing
