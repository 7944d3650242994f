#include "tests/peers/peer_common.h"

#include <windows.h>

#include <array>

namespace sondral::peers {

std::string ExecutablePath() {
  std::array<char, MAX_PATH> path{};
  const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::string(path.data(), length);
}

void Log(const std::string& line) {
  std::string logPath = ExecutablePath();
  const std::size_t dot = logPath.find_last_of('.');
  logPath = logPath.substr(0, dot) + ".log";
  HANDLE file = ::CreateFileA(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\r\n";
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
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

}  // namespace sondral::peers
