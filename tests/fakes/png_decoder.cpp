/*
 * Decodes PNG bytes with stb_image, built here with only its PNG reader and no stdio, and packs
 * each pixel as red, green and blue bytes in one word, red highest.
 */
#include "tests/fakes/png_decoder.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace sondral::testing {

std::optional<PicturePixels> DecodePng(std::span<const std::uint8_t> png) {
  int width = 0;
  int height = 0;
  int components = 0;
  // The last argument asks for three components per pixel whatever the file holds, so any alpha is
  // dropped. The span's size is narrowed to int.
  stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &components, 3);
  if (!decoded) return std::nullopt;
  PicturePixels picture{width, height, {}};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  picture.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    picture.pixels.push_back(std::uint32_t{decoded[3 * i]} << 16 | std::uint32_t{decoded[3 * i + 1]} << 8 |
                             decoded[3 * i + 2]);
  }
  // The decoder's buffer is freed only after every pixel has been copied out.
  stbi_image_free(decoded);
  return picture;
}

}  // namespace sondral::testing
