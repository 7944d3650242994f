/*
 * Reads every path of a shell drop into strings, then frees the drop with DragFinish, so the
 * handle must not be used after the call.
 */
#include "wingui/dropped_files.h"

#include <shellapi.h>

namespace sondral::win {

std::vector<std::string> TakeDroppedFiles(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
    std::string path(length + 1, '\0');
    if (::DragQueryFileA(drop, i, path.data(), length + 1) == 0) continue;  // nothing to read for this one
    path.resize(length);
    paths.push_back(std::move(path));
  }
  ::DragFinish(drop);
  return paths;
}

}  // namespace sondral::win
