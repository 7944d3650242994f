/*
 * Gives each test its own throwaway copy of the program and a handle on the running process. A
 * SondralFolder makes a fresh tree under the system temporary folder, with a program folder
 * holding a copied Sondral.exe and a temp folder, and removes the tree when it goes. A
 * SondralProcess starts that executable with TEMP and TMP pointing at the folder's temp directory
 * and the program folder as working directory, and ends it by force if it is still running at
 * destruction. Window lookups enumerate the top-level windows, filtered by class, optional caption
 * and process id. CloseAndWait posts WM_CLOSE to the bar, moves the mouse over the farewell
 * splash, then waits for the exit.
 */
#include "tests/e2e/sondral_process.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/constants.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

// Keeps everything before the last backslash, so "C:\a\Sondral.exe" gives "C:\a". A path with no
// backslash comes back whole.
std::string Directory(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

// This process's environment with TEMP and TMP pointing at `tempDir`.
std::vector<char> EnvironmentWithTemp(const std::string& tempDir) {
  std::vector<char> block;
  char* strings = ::GetEnvironmentStringsA();
  // The block is a run of NUL-terminated entries, ended by an empty one.
  for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
    const std::string text(entry);
    // Both existing variables are dropped, compared without case, so the ones appended below are
    // the only TEMP and TMP.
    if (_strnicmp(entry, "TEMP=", 5) == 0 || _strnicmp(entry, "TMP=", 4) == 0) continue;
    block.insert(block.end(), text.begin(), text.end());
    block.push_back('\0');
  }
  ::FreeEnvironmentStringsA(strings);
  for (const std::string& entry : {"TEMP=" + tempDir, "TMP=" + tempDir}) {
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back('\0');
  }
  // The extra NUL ends the block. The block stays ANSI because CreateProcessA gets no
  // Unicode-environment flag.
  block.push_back('\0');
  return block;
}

struct WindowSearch {
  const char* className;
  const char* caption;
  // CollectWindow needs an exact class-name match, and a null caption matches any caption.
  DWORD processId;  // 0: any
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  char className[256] = {};
  char caption[256] = {};
  ::GetClassNameA(hwnd, className, sizeof className);
  ::GetWindowTextA(hwnd, caption, sizeof caption);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  if (std::strcmp(className, search->className) == 0 &&
      (!search->caption || std::strcmp(caption, search->caption) == 0) &&
      (search->processId == 0 || owner == search->processId)) {
    search->found.push_back(hwnd);
  }
  // Returning TRUE keeps the enumeration going, so every matching top-level window is collected.
  return TRUE;
}

}  // namespace

std::string BinDirectory() {
  char path[MAX_PATH + 1] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return Directory(path);
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An existing empty file gives an empty vector. Only a failed open gives nullopt.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string FileVersionOf(const std::string& path) {
  DWORD ignored = 0;
  // A size of 0, on failure, leaves the vector empty, and the function returns an empty string.
  std::vector<char> data(::GetFileVersionInfoSizeA(path.c_str(), &ignored));
  char* text = nullptr;
  UINT length = 0;
  if (data.empty() || !::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
      !::VerQueryValueA(data.data(), "\\StringFileInfo\\040904E4\\FileVersion", reinterpret_cast<void**>(&text),
                        &length)) {
    return {};
  }
  // The text points into the data buffer and is copied into the string before the buffer is freed.
  return text;
}

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::optional<std::uint64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The high half goes above the low half: high 1 and low 16 give 4294967312.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

SondralFolder::SondralFolder() {
  // The counter keeps folders apart within one test process, and the process id keeps parallel
  // test processes apart.
  static std::atomic<int> counter{0};
  char temp[MAX_PATH + 1] = {};
  ::GetTempPathA(sizeof temp, temp);
  root_ =
      std::string(temp) + "sondral-e2e-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++);
  // This clears whatever an earlier run left under the same name.
  std::filesystem::remove_all(root_);
  programDir_ = root_ + "\\program";
  // The temp directory ends with a backslash, and the program folder does not.
  tempDir_ = root_ + "\\temp\\";
  std::filesystem::create_directories(programDir_);
  std::filesystem::create_directories(tempDir_);
  // The copy's result is ignored. A missing executable surfaces as a process that never starts.
  CopyFromBin("Sondral.exe");
}

SondralFolder::~SondralFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing while files are still held.
  std::filesystem::remove_all(root_, ignored);
}

bool SondralFolder::CopyFromBin(const std::string& name) const {
  return ::CopyFileA((BinDirectory() + "\\" + name).c_str(), Program(name).c_str(), FALSE) != 0;
}

SondralProcess::SondralProcess(const SondralFolder& folder, const std::string& arguments)
    : SondralProcess(folder.Program("Sondral.exe"), folder.TempDir(), arguments) {}

SondralProcess::SondralProcess(const std::string& exePath, const std::string& tempDir, const std::string& arguments) {
  // Built piecewise: GCC 12 warns falsely (-Wrestrict) on a literal prefixed to a temporary string.
  std::string commandLine(1, '"');
  // CreateProcessA may write into the command line, so it gets the string's own writable buffer.
  commandLine.append(exePath).push_back('"');
  if (!arguments.empty()) commandLine.append(" ").append(arguments);
  std::vector<char> environment = EnvironmentWithTemp(tempDir);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const std::string workingDir = Directory(exePath);
  // On failure process_ stays empty, so Ended reports true and WaitForExit returns nullopt.
  if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, environment.data(), workingDir.c_str(),
                       &startup, &info)) {
    ::CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
  }
}

SondralProcess::~SondralProcess() {
  // Only a process still running is ended, with exit code 1, and given up to five seconds to go.
  if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
  }
}

HWND SondralProcess::WaitForBar(DWORD timeoutMs) const {
  HWND bar = nullptr;
  WaitUntil(
      [&] {
        bar = VisibleWindow(barWindowClass, barWindowCaption);
        // This stops early if the program has already ended, and returns nullptr then.
        return bar != nullptr || Ended();
      },
      timeoutMs);
  return bar;
}

std::optional<DWORD> SondralProcess::WaitForExit(DWORD timeoutMs) const {
  // Gives nullopt when there is no process or it outlives the timeout.
  if (!process_ || ::WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(process_.Get(), &code);
  return code;
}

std::optional<DWORD> SondralProcess::CloseAndWait(DWORD timeoutMs, DWORD splashTimeoutMs) const {
  WindowSearch search{barWindowClass, barWindowCaption, id_, {}};
  ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND bar : search.found) ::PostMessageA(bar, WM_CLOSE, 0, 0);
  // With no bar left to close, this only waits for the exit.
  if (search.found.empty()) return WaitForExit(timeoutMs);
  // The farewell splash closes at the first mouse movement over it.
  HWND splash = nullptr;
  WaitUntil(
      [&] {
        splash = FarewellSplash();
        return splash != nullptr || Ended();
      },
      splashTimeoutMs);
  // If no splash appears within splashTimeoutMs, the exit is awaited all the same.
  if (splash) MoveMouseOver(splash);
  return WaitForExit(timeoutMs);
}

HWND SondralProcess::FarewellSplash() const { return VisibleWindow(splashWindowClass, splashWindowCaption); }

HWND SondralProcess::VisibleWindow(const char* className, const char* caption) const {
  WindowSearch search{className, caption, id_, {}};
  ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found) {
    // The first visible match is returned, and hidden windows of the same class are passed over.
    if (::IsWindowVisible(window)) return window;
  }
  return nullptr;
}

bool SondralProcess::Ended() const { return !process_ || ::WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }

void MoveMouseOver(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  POINT cursor;
  ::GetCursorPos(&cursor);
  // Somewhere inside the window's outline, and away from where the pointer rests now.
  const int x = (rect.left + rect.right) / 2 + (cursor.x == (rect.left + rect.right) / 2 ? 10 : 0);
  const int y = (rect.top + rect.bottom) / 2;
  ::SetCursorPos(x, y);
  POINT client{x, y};
  ::ScreenToClient(window, &client);
  ::PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

std::vector<HWND> TopLevelWindows(const char* className, const char* caption) {
  // A process id of 0 matches windows of any process.
  WindowSearch search{className, caption, 0, {}};
  ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace sondral::e2e
