#pragma once
// Reads a PNG back into pixels, so tests can check that a saved picture holds what the window showed. A decoder
// not of our own (stb_image.h, beside the encoder the program uses), so a fault in how we call the encoder shows.
#include <cstdint>
#include <optional>
#include <span>

#include "viewer/picture_bytes.h"

namespace sondral::testing {

// Nothing when the bytes are no PNG this decoder reads.
[[nodiscard]] std::optional<PicturePixels> DecodePng(std::span<const std::uint8_t> png);

}  // namespace sondral::testing
