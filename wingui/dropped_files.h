#pragma once
// The files dropped on a window (WM_DROPFILES), read and handed back to the system in one call.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace sondral::win {

// The dropped files' full paths, in the order the shell gave them; the drop's memory is freed.
std::vector<std::string> TakeDroppedFiles(HDROP drop);

}  // namespace sondral::win
