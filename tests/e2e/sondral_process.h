#pragma once
// Runs the real Sondral.exe for end-to-end tests: a copy in a scratch program folder, with a temporary directory of
// its own, started and stopped by its process handle.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/unique_handle.h"

namespace sondral::e2e {

// The folder holding this test program, Sondral.exe and the other programs of the Windows build.
std::string BinDirectory();

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& path);
// Read from the directory, without opening the file: a writer that wants it to itself is not disturbed.
std::optional<std::uint64_t> FileSize(const std::string& path);
// The FileVersion string of a program's version resource; empty when it has none.
std::string FileVersionOf(const std::string& path);

// <temp>\sondral-e2e-<pid>-<n>\program (Sondral.exe copied in) and ...\temp; removed when it goes.
class SondralFolder {
 public:
  SondralFolder();
  SondralFolder(const SondralFolder&) = delete;
  SondralFolder& operator=(const SondralFolder&) = delete;
  ~SondralFolder();

  std::string Program(const std::string& name) const { return programDir_ + "\\" + name; }
  std::string Temp(const std::string& name) const { return tempDir_ + name; }
  const std::string& ProgramDir() const { return programDir_; }
  const std::string& TempDir() const { return tempDir_; }  // ends with a backslash
  // Copies a file of the build's bin folder next to the program copy.
  bool CopyFromBin(const std::string& name) const;

 private:
  std::string root_, programDir_, tempDir_;
};

class SondralProcess {
 public:
  // `arguments`: what follows the program's name on its command line.
  explicit SondralProcess(const SondralFolder& folder, const std::string& arguments = "");
  // The program at `exePath`, with `tempDir` (ending with a backslash) as its temporary directory.
  SondralProcess(const std::string& exePath, const std::string& tempDir, const std::string& arguments = "");
  SondralProcess(const SondralProcess&) = delete;
  SondralProcess& operator=(const SondralProcess&) = delete;
  ~SondralProcess();  // ends the process if a test left it running

  bool Started() const { return static_cast<bool>(process_); }
  DWORD Id() const { return id_; }
  // The bar window of this process, once it is visible; nullptr after the timeout.
  HWND WaitForBar(DWORD timeoutMs = 20000) const;
  // Exit code, or nothing when it did not end in time.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs = 30000) const;
  // The visible farewell splash of this process, if it shows.
  HWND FarewellSplash() const;
  // Asks the bar to close (as the system's close command does), moves the mouse over the farewell splash (once it
  // shows, within splashTimeoutMs: a close during a run waits for the run's end) and waits for the process to end.
  std::optional<DWORD> CloseAndWait(DWORD timeoutMs = 30000, DWORD splashTimeoutMs = 5000) const;

 private:
  // A visible top-level window of this process with the class and caption.
  HWND VisibleWindow(const char* className, const char* caption) const;
  bool Ended() const;  // also when it never started

  win::KernelHandle process_;
  DWORD id_ = 0;
};

// Moves the pointer into the window and lets it know (a real movement, not a resting pointer).
void MoveMouseOver(HWND window);

// Top-level windows of a class (and caption), over all processes.
std::vector<HWND> TopLevelWindows(const char* className, const char* caption);

}  // namespace sondral::e2e
