#pragma once
// The History window's text as its edit control needs it, apart from the window so it is tested natively.
#include <cstdint>
#include <span>
#include <string>

namespace sondral {

// The text resource's bytes (Windows-1251, CR LF or LF lines) with every line ending as CR LF: a CR is kept only
// as part of a CR LF, a lone CR is dropped, every other byte is kept as it is.
std::string HistoryEditText(std::span<const std::uint8_t> resource);

}  // namespace sondral
