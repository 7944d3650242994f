/*
 * Zero from GetShortPathNameA means failure; a length not below the buffer size means the short
 * path did not fit.
 */
#include "platform/win/short_path.h"

#include <windows.h>

namespace sondral::win {

std::optional<std::string> ShortPathOf(const std::string& path) {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}

}  // namespace sondral::win
