/*
 * Gives the peers their shared plumbing: every log line is appended to two files named after the
 * running executable, each opened and closed per write, and environment variables are read to
 * choose start pauses, command delays or a hang.
 */
#include "tests/peers/peer_common.h"

#include <windows.h>

#include <array>
#include <cstdlib>

namespace sondral::peers {

std::string ExecutablePath() {
  std::array<char, MAX_PATH> path{};
  const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // GetModuleFileNameA returns the length it copied, so the string holds just the path without the
  // array's trailing zeros.
  return std::string(path.data(), length);
}

namespace {

void Append(const std::string& path, const std::string& text) {
  // OPEN_ALWAYS creates the file on first use and FILE_APPEND_DATA writes at its end; sharing read
  // and write lets a test read it meanwhile.
  HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
}

}  // namespace

void Log(const std::string& line) {
  const DWORD tick = ::GetTickCount();
  std::string logPath = ExecutablePath();
  // Cuts at the last dot, so "peer.exe" leads to "peer.log" and "peer.times.log".
  logPath = logPath.substr(0, logPath.find_last_of('.'));
  Append(logPath + ".log", line + "\r\n");
  Append(logPath + ".times.log", std::to_string(tick) + " " + line + "\r\n");
}

void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, int backgroundColour) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColour + 1));
  windowClass.lpszClassName = name;
  ::RegisterClassA(&windowClass);
}

bool HangRequested() {
  std::array<char, 8> value{};
  return ::GetEnvironmentVariableA("SONDRAL_PEER_HANG", value.data(), static_cast<DWORD>(value.size())) > 0 &&
         value[0] == '1';
}

std::uint32_t RequestedMs(const char* variable) {
  std::array<char, 16> value{};
  if (::GetEnvironmentVariableA(variable, value.data(), static_cast<DWORD>(value.size())) == 0) return 0;
  // A value that does not start with digits yields 0, which callers treat as no pause.
  return static_cast<std::uint32_t>(std::strtoul(value.data(), nullptr, 10));
}

void StartSlowly() {
  Log("starting");
  if (const std::uint32_t ms = RequestedMs("SONDRAL_PEER_START_MS")) ::Sleep(ms);
}

}  // namespace sondral::peers
