#pragma once
// Our own reader of a program's version resource (the VS_VERSIONINFO block), so no extra system DLL is needed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sondral {

// The value of a string such as "FileVersion" in any string table of the block; nothing when absent.
std::optional<std::string> VersionString(std::span<const std::uint8_t> block, std::string_view key);

// The fixed file version as four numbers joined by dots ("1.0.0.0"); nothing without a valid fixed part.
std::optional<std::string> FixedFileVersion(std::span<const std::uint8_t> block);

}  // namespace sondral
