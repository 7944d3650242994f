// The Windows download: the installer installs silently for the current user, the program runs from there, and
// the uninstaller removes the program but keeps the user's settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/installation.h"
#include "tests/e2e/sondral_process.h"

namespace sondral::e2e {
namespace {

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
