#include "platform/win/win32_program_launcher.h"

#include <windows.h>

#include <vector>

#include "platform/win/unique_handle.h"

namespace sondral {
namespace {

// Throws nothing: it only asks the system.
BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<std::pair<DWORD, bool>*>(context);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process != search->first || !::IsWindowVisible(window)) return TRUE;
  search->second = true;
  return FALSE;
}

bool HasVisibleWindow(DWORD process) {
  std::pair<DWORD, bool> search{process, false};
  ::EnumWindows(&FindVisibleWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

}  // namespace

bool Win32ProgramLauncher::Start(const std::string& executablePath, const LaunchWait& wait) {
  std::string command = QuotedCommandLine(executablePath);
  std::vector<char> commandLine(command.begin(), command.end());
  commandLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNOACTIVATE;
  PROCESS_INFORMATION started{};
  // No handles inherited: the outside program must hold nothing of ours.
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return false;
  }
  win::KernelHandle process(started.hProcess);
  win::KernelHandle thread(started.hThread);
  // Under Wine a program counts as idle before its first window exists, so its window is awaited too.
  const DWORD begin = ::GetTickCount();
  while (::GetTickCount() - begin < programComeUpTimeoutMs) {
    if (::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0) break;  // it ended already
    if (::WaitForInputIdle(process.Get(), 0) == 0 && HasVisibleWindow(started.dwProcessId)) break;
    if (!wait || !wait(programComeUpPollMs)) break;
  }
  return true;
}

}  // namespace sondral
