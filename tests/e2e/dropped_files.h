#pragma once
// Dropping files on another program's window, as the shell hands a drop over.
#include <windows.h>

#include <string>
#include <vector>

namespace sondral::e2e {

// Posts WM_DROPFILES with `paths` to `window`: the drop's DROPFILES block (the paths in ANSI, each ended by a NUL,
// one more NUL after the last) is written into the memory of the window's process, whose address the message
// carries as its HDROP (a handle that is its own address, as a fixed global block's is). The program's DragFinish
// cannot give that memory back to a heap: it stays, one page per drop, while the program runs. False when the
// block could not be placed or the message not posted.
bool PostDroppedFiles(HWND window, const std::vector<std::string>& paths);

}  // namespace sondral::e2e
