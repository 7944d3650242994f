/*
 * Reads the leading number of a field's text leniently, clamped to the int32 range rather than
 * wrapped, and writes an int32 back as decimal text.
 */
#include "settings/field_text.h"

#include <algorithm>
#include <limits>

namespace sondral {

std::int32_t ReadFieldNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // The limit is 2^31, so "-2147483648" reaches the minimum exactly while positive text stops at
  // 2147483647.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Clamping at every digit keeps magnitude * 10 far below int64 overflow.
    magnitude = std::min(limit, magnitude * 10 + (text[at] - '0'));
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(magnitude, limit - 1));
}

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

}  // namespace sondral
