#pragma once
// The short (8.3) form of an existing path, for texts that must fit a 128-byte buffer.
#include <optional>
#include <string>

namespace sondral::win {

std::optional<std::string> ShortPathOf(const std::string& path);

}  // namespace sondral::win
