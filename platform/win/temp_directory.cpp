/*
 * GetTempPathA answers zero on failure, or the size it needs when the path would not fit; both
 * give nothing.
 */
#include "platform/win/temp_directory.h"

#include <windows.h>

namespace sondral::win {

std::optional<std::string> TempDirectory() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}

}  // namespace sondral::win
