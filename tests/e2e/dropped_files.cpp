/*
 * Builds a shell-style ANSI drop block locally, copies it into the memory of the target window's
 * process, and posts that remote address as the WM_DROPFILES handle.
 */
#include "tests/e2e/dropped_files.h"

#include <shlobj.h>

#include <cstring>

#include "platform/win/unique_handle.h"

namespace sondral::e2e {

bool PostDroppedFiles(HWND window, const std::vector<std::string>& paths) {
  // The front of the buffer is kept zeroed for the header, so the paths start at offset
  // sizeof(DROPFILES), the offset pFiles records.
  std::vector<char> block(sizeof(DROPFILES));
  // The +1 copies each path's own NUL; {"a", "bc"} gives "a\0bc\0" and then the final NUL below.
  for (const std::string& path : paths) block.insert(block.end(), path.c_str(), path.c_str() + path.size() + 1);
  block.push_back('\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = FALSE;
  std::memcpy(block.data(), &header, sizeof header);

  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  const win::KernelHandle process(
      ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, processId));
  if (!process) return false;
  void* remote = ::VirtualAllocEx(process.Get(), nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) return false;
  SIZE_T written = 0;
  if (!::WriteProcessMemory(process.Get(), remote, block.data(), block.size(), &written) || written != block.size()) {
    return false;
  }
  // The message is posted, not sent, so this returns before the target reads the block.
  return ::PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != FALSE;
}

}  // namespace sondral::e2e
