// The Windows download: the installer installs silently for the current user, the program runs from there, and
// the uninstaller removes the program but keeps the user's settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/sondral_process.h"

namespace sondral::e2e {
namespace {

std::string BuildDirectory() { return BinDirectory().substr(0, BinDirectory().find_last_of('\\')); }

// The installer of this build: Sondral-<version>-setup.exe beside the bin folder.
std::optional<std::string> SetupProgram() {
  for (const auto& entry : std::filesystem::directory_iterator(BuildDirectory())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("Sondral-") && name.ends_with("-setup.exe")) return entry.path().string();
  }
  return std::nullopt;
}

std::optional<DWORD> RunAndWait(std::string commandLine, DWORD timeoutMs = 60000) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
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
  DWORD size = sizeof folder - 1;
  const LONG read = ::RegQueryValueExA(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
  ::RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  return std::string(folder);
}

TEST(Installer, InstallsRunsAndUninstallsKeepingTheSettings) {
  const std::optional<std::string> setup = SetupProgram();
  ASSERT_TRUE(setup) << "no Sondral-<version>-setup.exe in " << BuildDirectory() << " (build the package target)";
  const std::string name = std::filesystem::path(*setup).filename().string();
  const std::string version = name.substr(8, name.size() - 8 - 10);
  EXPECT_EQ(FileVersionOf(BinDirectory() + "\\Sondral.exe"), version + ".0");

  ASSERT_EQ(RunAndWait("\"" + *setup + "\" /S"), std::optional<DWORD>(0));
  const std::optional<std::string> folder = InstalledFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->find("Program Files"), std::string::npos) << *folder;
  for (const char* file : {"Sondral.exe", "README.txt", "LICENSE.txt", "Uninstall.exe", "demo\\README.txt"}) {
    EXPECT_TRUE(FileExists(*folder + "\\" + file)) << file;
  }
  EXPECT_EQ(ReadBytes(*folder + "\\Sondral.exe"), ReadBytes(BinDirectory() + "\\Sondral.exe"));

  {
    SondralFolder temp;
    SondralProcess sondral(*folder + "\\Sondral.exe", temp.TempDir());
    ASSERT_NE(sondral.WaitForBar(), nullptr);
    EXPECT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));
  }
  EXPECT_TRUE(FileExists(*folder + "\\Sondral.cfg"));

  // `_?=` keeps the uninstaller in place, so waiting for it waits for the removal.
  ASSERT_EQ(RunAndWait("\"" + *folder + "\\Uninstall.exe\" /S _?=" + *folder), std::optional<DWORD>(0));
  EXPECT_FALSE(FileExists(*folder + "\\Sondral.exe"));
  EXPECT_FALSE(FileExists(*folder + "\\README.txt"));
  EXPECT_TRUE(FileExists(*folder + "\\Sondral.cfg")) << "the user's settings stay";
  ::DeleteFileA((*folder + "\\Uninstall.exe").c_str());
  ::DeleteFileA((*folder + "\\Sondral.cfg").c_str());
  ::RemoveDirectoryA(folder->c_str());
}

}  // namespace
}  // namespace sondral::e2e
