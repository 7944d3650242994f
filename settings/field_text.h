#pragma once
// The lenient decimal reading of field texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace sondral {

// Leading white space and one sign, then digits up to the first non-digit; 0 without digits.
// Saturates at the int32 limits instead of wrapping, so "4294967297" reads as out of range.
std::int32_t ReadFieldNumber(std::string_view text);

std::string DecimalText(std::int32_t value);

}  // namespace sondral
