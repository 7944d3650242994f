/*
 * Finds the build's installer next to the binaries, runs command lines with a time limit, and
 * reads the install folder that the installer records under the current user's registry key.
 */
#include "tests/e2e/installation.h"

#include <filesystem>

#include "platform/win/unique_handle.h"
#include "tests/e2e/sondral_process.h"

namespace sondral::e2e {

// Keeps everything before the last backslash: "C:\b\bin" gives "C:\b"; with no backslash, npos
// keeps the whole string.
std::string BuildDirectory() { return BinDirectory().substr(0, BinDirectory().find_last_of('\\')); }

std::optional<std::string> SetupProgram() {
  for (const auto& entry : std::filesystem::directory_iterator(BuildDirectory())) {
    const std::string name = entry.path().filename().string();
    // The first match in directory order wins.
    if (name.starts_with("Sondral-") && name.ends_with("-setup.exe")) return entry.path().string();
  }
  return std::nullopt;
}

std::optional<DWORD> RunAndWait(std::string commandLine, DWORD timeoutMs) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // The command line is taken by value because CreateProcessA needs a writable buffer.
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return std::nullopt;
  }
  win::KernelHandle process(info.hProcess);
  ::CloseHandle(info.hThread);
  if (::WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.Get(), 1);
    return std::nullopt;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process.Get(), &code);
  return code;
}

std::optional<std::string> InstalledFolder() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Velkram\\Sondral", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  char folder[MAX_PATH + 1] = {};
  // One byte is held back, so the zero-filled buffer stays NUL-terminated even when the value
  // fills it.
  DWORD size = sizeof folder - 1;
  const LONG read = ::RegQueryValueExA(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
  ::RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  return std::string(folder);
}

}  // namespace sondral::e2e
