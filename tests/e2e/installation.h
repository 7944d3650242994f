#pragma once
// The build's installer and what it installs: shared by the x86-64 installer test and the release run.
#include <windows.h>

#include <optional>
#include <string>

namespace sondral::e2e {

// The build folder: the parent of the folder holding this program.
std::string BuildDirectory();
// The installer of this build: Sondral-<version>-setup.exe in the build folder.
std::optional<std::string> SetupProgram();
// Runs a command line and waits for its end; its exit code, or nothing when it could not start or did not end in
// time (then it is ended).
std::optional<DWORD> RunAndWait(std::string commandLine, DWORD timeoutMs = 60000);
// Where the installer says it installed the program, from the current user's registry.
std::optional<std::string> InstalledFolder();

}  // namespace sondral::e2e
