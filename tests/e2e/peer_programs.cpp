/*
 * Reads line logs written by peer programs, waits for a given line, picks lines by prefix, and
 * ends peer processes found by window class or title.
 */
#include "tests/e2e/peer_programs.h"

#include <windows.h>

#include <algorithm>
#include <fstream>

#include "tests/e2e/wait_until.h"

namespace sondral::e2e {

std::vector<std::string> LogLines(const std::string& path) {
  // A missing file yields no lines.
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // The file is read in binary mode, so the CR of a CRLF ending is dropped here to make lines
    // compare equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> LogWith(const std::string& path, const std::string& line, std::uint32_t timeoutMs,
                                 void (*pause)(std::uint32_t)) {
  std::vector<std::string> lines;
  // The result of WaitUntil is not checked: after a timeout the caller gets the last lines read,
  // without `line`.
  WaitUntil(
      [&] {
        lines = LogLines(path);
        return Holds(lines, line);
      },
      timeoutMs, pause);
  return lines;
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> picked;
  for (const std::string& line : lines) {
    // A match at position 0 tests the prefix; an empty prefix picks every line.
    if (line.rfind(prefix, 0) == 0) picked.push_back(line);
  }
  return picked;
}

namespace {

void EndProgramsWith(const char* className, const char* title) {
  // The search runs again after each kill, since an ended window drops out of FindWindowA's
  // results.
  for (HWND window = ::FindWindowA(className, title); window; window = ::FindWindowA(className, title)) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    HANDLE handle = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
    // A process that cannot be opened stops the loop, which would otherwise find its window
    // forever.
    if (!handle) return;
    ::TerminateProcess(handle, 0);
    ::WaitForSingleObject(handle, 5000);
    ::CloseHandle(handle);
  }
}

}  // namespace

// A null class matches windows of any class.
void EndProgramsTitled(const char* title) { EndProgramsWith(nullptr, title); }

void EndProgramsOfClass(const char* className) { EndProgramsWith(className, nullptr); }

}  // namespace sondral::e2e
