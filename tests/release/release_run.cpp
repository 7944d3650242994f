// Drives the build's own Sondral.exe, installer and stand-ins through every step users meet, in this one process:
// under emulated 32-bit Wine each process start costs seconds, so the steps share the starts they can.
// Writes what the runs produced into the results folder, where a script compares the release's with the test
// tree's byte for byte. One line per step; the exit code is 0 only when every step passed.
//   release_run.exe RESULTS_FOLDER
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/constants.h"
#include "samplefiles/wave_header.h"
#include "simulator/simulated_device.h"
#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/installation.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

// Bounds for what waits on a process start or a run: under the emulator a start takes a few seconds, a run or the
// installer about ten; ten times that, as the machine's two processors may be shared.
constexpr DWORD startMs = 120000;
constexpr DWORD runMs = 120000;
constexpr DWORD installMs = 240000;

// The same Windows paths in every prefix, so that the stand-in's log (which names the files) compares too.
const std::string work = "C:\\sondral-run";
const std::string program = work + "\\program";
const std::string temp = work + "\\temp\\";
const std::string peers = work + "\\peers";
const std::string fitting = peers + "\\tc2ddemo.exe";
const std::string fittingLog = peers + "\\tc2ddemo.log";
constexpr char fittingTitle[] = "TableCurve 2D v5";
constexpr std::int32_t sampleSize = 4096;
constexpr std::int32_t averaging = 4;

struct StepFailed {
  std::string why;
};

void Require(bool holds, const std::string& why) {
  if (!holds) throw StepFailed{why};
}

template <class Body>
void Step(const char* name, Body body) {
  std::printf("step %s ...\n", name);
  std::fflush(stdout);
  const DWORD start = ::GetTickCount();
  body();
  std::printf("step %s: ok (%lu s)\n", name, static_cast<unsigned long>((::GetTickCount() - start) / 1000));
  std::fflush(stdout);
}

void CopyInto(const std::string& from, const std::string& to) {
  Require(::CopyFileA(from.c_str(), to.c_str(), FALSE) != 0, "cannot copy " + from + " to " + to);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  Require(WriteBytes(path, {text.begin(), text.end()}), "cannot write " + path);
}

void SetUserValue(const char* keyPath, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  Require(
      ::RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS,
      std::string("cannot open HKCU\\") + keyPath);
  const LONG set = ::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  ::RegCloseKey(key);
  Require(set == ERROR_SUCCESS, std::string("cannot set HKCU\\") + keyPath + "\\" + name);
}

// What tests/wine/wine_fonts.reg gives the x86-64 runs' prefix, set from here: a program start less.
void PrepareWine() {
  // A crash prints its backtrace and ends the program instead of opening a dialog that nobody answers.
  const DWORD off = 0;
  SetUserValue("Software\\Wine\\WineDbg", "ShowCrashDialog", REG_DWORD, &off, sizeof off);
  // The program's fonts by their metric-compatible free equivalents, so text has the designed widths.
  for (const auto& [font, replacement] :
       {std::pair{"Courier New", "Liberation Mono"}, std::pair{"Arial", "Liberation Sans"},
        std::pair{"Times New Roman", "Liberation Serif"}}) {
    SetUserValue("Software\\Wine\\Fonts\\Replacements", font, REG_SZ, replacement,
                 static_cast<DWORD>(std::strlen(replacement) + 1));
  }
}

enum class Source { TestSine, Converter16, Converter8 };

struct Run {
  const char* name;  // also the results subfolder
  Source source;
};

std::vector<std::uint8_t> RecordFile(Source source) {
  SettingsRecord record = BarRecord();
  const bool eightBit = source == Source::Converter8;
  record.visualChecked = 0;
  record.functionalChecked = 1;  // writes Sondral.dat and hands it to the fitting program
  record.sampleSize = sampleSize;
  record.averaging = averaging;
  record.samplingFrequency = eightBit ? 830000 : 139000 / averaging;
  record.bit16Checked = eightBit ? 0 : 1;
  record.bit8Checked = eightBit ? 1 : 0;
  record.testChecked = source == Source::TestSine ? 1 : 0;
  record.memoryCheckChecked = 1;
  record.timeCorrectionChecked = 0;
  record.fittingChecked = 1;
  record.tableCurveChecked = 1;
  Require(SetPathField(record.tableCurvePath, fitting.c_str()), "the fitting program's path does not fit");
  return FileImage(record);
}

std::size_t WavSize(Source source) {
  return sizeof(WaveHeader) + (sampleSize + 1u) * (source == Source::Converter8 ? 1u : 2u);
}

// The conversion the 16-bit run's first sample started at: 0 when the run had the converter to itself, 100 when the
// bar's live reading (which restarts the simulated signal, then converts 100 times) came between the run's probe and
// its conversions. Nothing when the samples are not the simulated signal from either.
std::optional<std::uint32_t> SignalStart(const std::vector<std::uint8_t>& wav) {
  for (const std::uint32_t start : {0u, 100u}) {
    bool all = wav.size() == WavSize(Source::Converter16);
    for (std::uint32_t i = 1; all && i <= sampleSize + 1u; ++i) {
      int sum = 0;
      for (std::uint32_t c = 0; c < averaging; ++c) sum += sim::Code16(start + i * averaging + c) - 512;
      const auto expected = static_cast<std::int16_t>(sum / averaging * 64);
      const std::size_t at = sizeof(WaveHeader) + 2u * (i - 1u);
      all = static_cast<std::int16_t>(wav[at] | (wav[at + 1] << 8)) == expected;
    }
    if (all) return start;
  }
  return std::nullopt;
}

class ReleaseRun {
 public:
  explicit ReleaseRun(std::string results) : results_(std::move(results)) {}
  ReleaseRun(const ReleaseRun&) = delete;
  ReleaseRun& operator=(const ReleaseRun&) = delete;
  ~ReleaseRun() { EndProgramsTitled(fittingTitle); }

  void PrepareFolders() {
    PrepareWine();
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    for (const std::string& folder : {program, temp, peers}) std::filesystem::create_directories(folder);
    const std::string bin = BinDirectory();
    CopyInto(bin + "\\Sondral.exe", program + "\\Sondral.exe");
    CopyInto(bin + "\\inpout32.dll", program + "\\inpout32.dll");  // the simulated converter of the demo
    CopyInto(bin + "\\peers\\tc2ddemo.exe", fitting);
  }

  // As a user has it open before a run: its start is not part of the run's bounds. It answers the round trip after
  // coming forward late, so the bar's live reading (every 200 ms) always comes between the run's probe and its
  // conversions, and the 16-bit signal starts at the same conversion in every build.
  void StartFittingProgram() {
    Require(::SetEnvironmentVariableA("SONDRAL_PEER_ANSWER_MS", "400") != 0, "cannot set SONDRAL_PEER_ANSWER_MS");
    Require(RunDetached(fitting), "cannot start " + fitting);
    ::SetEnvironmentVariableA("SONDRAL_PEER_ANSWER_MS", nullptr);
    Require(WaitUntil([] { return ::FindWindowA(nullptr, fittingTitle) != nullptr; }, startMs),
            std::string("the fitting stand-in showed no window \"") + fittingTitle + "\"");
  }

  // Starts Sondral with the run's settings and leaves it running; the bar once it shows.
  HWND StartSondral(Source source) {
    Require(WriteBytes(program + "\\Sondral.cfg", RecordFile(source)), "cannot write Sondral.cfg");
    sondral_.emplace(program + "\\Sondral.exe", temp);
    Require(sondral_->Started(), "Sondral.exe did not start");
    const HWND bar = sondral_->WaitForBar(startMs);
    Require(bar != nullptr, "no bar within " + std::to_string(startMs / 1000) + " s");
    Require(WaitUntil([&] { return (start_ = PanelControlCaptioned(bar, "START")) != nullptr; }, startMs),
            "no START button");
    return bar;
  }

  // Presses START and waits for both files and the fitting program's "graph start"; keeps what they hold.
  void Acquire(const Run& run, HWND bar) {
    for (const char* name : {"Sondral.wav", "Sondral.dat", "SondralOld.wav"}) ::DeleteFileA((temp + name).c_str());
    const std::size_t logged = LogLines(fittingLog).size();
    ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);  // Space anywhere in the program is START
    const std::size_t size = WavSize(run.source);
    const bool ended = WaitUntil(
        [&] {
          const std::vector<std::string> log = LogLines(fittingLog);
          return FileSize(temp + "Sondral.wav") == size && WindowText(start_) == "START" && log.size() > logged &&
                 Holds({log.begin() + static_cast<long>(logged), log.end()}, "graph start");
        },
        runMs);
    Require(ended, "the run did not end with Sondral.wav of " + std::to_string(size) +
                       " bytes, START back and the fitting program's \"graph start\" within " +
                       std::to_string(runMs / 1000) + " s");
    if (run.source == Source::Converter16) {
      const std::optional<std::uint32_t> start =
          SignalStart(ReadBytes(temp + "Sondral.wav").value_or(std::vector<std::uint8_t>{}));
      Require(start == std::optional<std::uint32_t>(100),
              start ? "the signal started at conversion 0: no live reading came inside the run"
                    : "Sondral.wav does not hold the simulated converter's signal");
    }
    const std::string folder = results_ + "\\" + run.name;
    std::filesystem::create_directories(folder);
    CopyInto(temp + "Sondral.wav", folder + "\\Sondral.wav");
    CopyInto(temp + "Sondral.dat", folder + "\\Sondral.dat");
    const std::vector<std::string> log = LogLines(fittingLog);
    WriteLines(folder + "\\handoff.log", {log.begin() + static_cast<long>(logged), log.end()});
  }

  // Chooses an item of the bar's menu by the keyboard, `downs` presses of Down from no selection.
  void ChooseFromMenu(HWND bar, int downs) {
    const std::vector<ControlInfo> panels = DirectChildren(bar);
    Require(!panels.empty(), "the bar has no panels");
    ::PostMessageA(panels.front().hwnd, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));  // a grip: the menu opens there
    const HWND menu = WaitForWindowOf(sondral_->Id(), "#32768", startMs);
    Require(menu != nullptr, "the bar's menu did not open");
    for (int press = 0; press < downs; ++press) ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
    Require(WaitUntil([&] { return !::IsWindowVisible(menu); }, startMs), "the bar's menu did not close");
  }

  // 8 Bit from the menu: the frequency field shows the converter's fixed rate.
  void ChooseEightBits(HWND bar, int downs) {
    ChooseFromMenu(bar, downs);
    const HWND frequency = PanelControlAt(bar, "Edit", 3, 1);
    Require(frequency != nullptr, "no frequency field");
    Require(WaitUntil([&] { return WindowText(frequency) == "830000"; }, startMs),
            "the frequency field does not show 830000 after 8 Bit");
  }

  // The About window's version texts, then it is closed by a click.
  void CheckAbout(HWND bar) {
    const HWND about = OpenAbout(sondral_->Id(), bar, startMs);
    Require(about != nullptr, "no About window");
    const std::string version = FileVersionOf(program + "\\Sondral.exe");
    Require(!version.empty(), "Sondral.exe has no FileVersion");
    std::vector<std::string> texts;
    for (const ControlInfo& label : PanelControls(about)) texts.push_back(label.text);
    for (const std::string& expected : {"Build  " + version, std::string("Sondral v.3.95")}) {
      Require(Holds(texts, expected), "the About window does not show \"" + expected + "\"");
    }
    WriteLines(results_ + "\\about.txt", {WindowText(about), "Build  " + version, "Sondral v.3.95"});
    ::PostMessageA(about, WM_LBUTTONUP, 0, MAKELPARAM(232, 128));  // a click anywhere closes it
    Require(WaitUntil([&] { return !::IsWindow(about); }, startMs), "the About window did not close on a click");
  }

  // A second start shows the first instance's hidden bar and ends.
  void CheckSecondStart(HWND bar) {
    ::ShowWindow(bar, SW_HIDE);  // as " Hide " leaves it
    SondralProcess second(program + "\\Sondral.exe", temp);
    Require(second.Started(), "the second Sondral.exe did not start");
    const std::optional<DWORD> exit = second.WaitForExit(startMs);
    Require(exit == std::optional<DWORD>(0),
            exit ? "the second start ended with " + std::to_string(*exit) : "the second start did not end");
    Require(TopLevelWindows(barWindowClass, barWindowCaption).size() == 1u, "not exactly one bar");
    Require(WaitUntil([&] { return ::IsWindowVisible(bar) != FALSE; }, startMs),
            "the first instance did not show its hidden bar");
  }

  // Closes the bar: the farewell splash, exit code 0 and the settings saved as the last run had them.
  void Close() {
    const HWND bar = sondral_->WaitForBar(0);
    Require(bar != nullptr, "no bar to close");
    ::PostMessageA(bar, WM_CLOSE, 0, 0);
    HWND splash = nullptr;
    Require(WaitUntil([&] { return (splash = sondral_->FarewellSplash()) != nullptr; }, startMs), "no farewell splash");
    MoveMouseOver(splash);  // it goes at the first movement over it
    const std::optional<DWORD> exit = sondral_->WaitForExit(startMs);
    Require(exit == std::optional<DWORD>(0),
            exit ? "Sondral ended with " + std::to_string(*exit) : "Sondral did not end after its farewell");
    sondral_.reset();
    const std::optional<std::vector<std::uint8_t>> saved = ReadBytes(program + "\\Sondral.cfg");
    Require(saved && saved->size() == settingsRecordSize,
            "Sondral.cfg is missing or not " + std::to_string(settingsRecordSize) + " bytes");
    const std::optional<SettingsRecord> record = FromImage(*saved);
    Require(record.has_value(), "Sondral.cfg does not read back");
    Require(record->windowLeft == 483 && record->windowTop == 11, "the bar's place was not saved");
    Require(record->sampleSize == sampleSize && record->functionalChecked == 1 && record->bit8Checked == 1 &&
                record->bit16Checked == 0 && record->testChecked == 0 && record->samplingFrequency == 830000,
            "Sondral.cfg does not hold the last run's settings (8 bits at 830000 Hz, no test)");
    CopyInto(program + "\\Sondral.cfg", results_ + "\\Sondral.cfg");
  }

  // The installer installs silently, the installed program starts and shows its bar, the uninstaller removes it
  // and keeps the settings.
  void CheckInstaller() {
    const std::optional<std::string> setup = SetupProgram();
    Require(setup.has_value(), "no Sondral-<version>-setup.exe in " + BuildDirectory());
    const std::optional<DWORD> installed = RunAndWait("\"" + *setup + "\" /S", installMs);
    Require(installed == std::optional<DWORD>(0), "the installer did not end with 0");
    const std::optional<std::string> folder = InstalledFolder();
    Require(folder.has_value(), "the installer recorded no InstallDir");
    for (const char* file : {"Sondral.exe", "README.txt", "LICENSE.txt", "Uninstall.exe", "demo\\README.txt"}) {
      Require(FileExists(*folder + "\\" + file), std::string("not installed: ") + file);
    }
    Require(ReadBytes(*folder + "\\Sondral.exe") == ReadBytes(BinDirectory() + "\\Sondral.exe"),
            "the installed Sondral.exe is not the build's");
    {
      SondralProcess sondral(*folder + "\\Sondral.exe", temp);
      Require(sondral.WaitForBar(startMs) != nullptr, "the installed program showed no bar");
      Require(sondral.CloseAndWait(startMs, startMs) == std::optional<DWORD>(0), "the installed program's exit");
    }
    Require(FileExists(*folder + "\\Sondral.cfg"), "the installed program saved no Sondral.cfg");
    // `_?=` keeps the uninstaller in place, so waiting for it waits for the removal.
    const std::optional<DWORD> removed = RunAndWait("\"" + *folder + "\\Uninstall.exe\" /S _?=" + *folder, installMs);
    Require(removed == std::optional<DWORD>(0), "the uninstaller did not end with 0");
    Require(!FileExists(*folder + "\\Sondral.exe") && !FileExists(*folder + "\\README.txt"),
            "the uninstaller left the program");
    Require(FileExists(*folder + "\\Sondral.cfg"), "the uninstaller removed the user's settings");
    ::DeleteFileA((*folder + "\\Uninstall.exe").c_str());
    ::DeleteFileA((*folder + "\\Sondral.cfg").c_str());
    ::RemoveDirectoryA(folder->c_str());
  }

 private:
  static bool RunDetached(const std::string& path) {
    std::string commandLine = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      return false;
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return true;
  }

  std::string results_;
  std::optional<SondralProcess> sondral_;
  HWND start_ = nullptr;  // the bar's START button
};

// Presses of Down from no selection in the bar's menu: ReOrient, 16 Bit, 8 Bit, Sound Card, Port, TableCurve,
// PeakFit, Fitting, Test.
constexpr int menuDownsToEightBit = 3;
constexpr int menuDownsToTest = 9;

int RunAll(const std::string& results) {
  ReleaseRun run(results);
  Step("prepare", [&] { run.PrepareFolders(); });
  Step("fitting stand-in", [&] { run.StartFittingProgram(); });
  HWND bar = nullptr;
  // One program start for all three runs: the menu switches between them.
  Step("start (16 bits, Test)", [&] { bar = run.StartSondral(Source::TestSine); });
  Step("run test sine", [&] { run.Acquire({"test", Source::TestSine}, bar); });
  Step("menu: Test off", [&] { run.ChooseFromMenu(bar, menuDownsToTest); });
  Step("run 16-bit converter", [&] { run.Acquire({"16", Source::Converter16}, bar); });
  Step("menu: 8 Bit", [&] { run.ChooseEightBits(bar, menuDownsToEightBit); });
  Step("run 8-bit converter", [&] { run.Acquire({"8", Source::Converter8}, bar); });
  Step("about box", [&] { run.CheckAbout(bar); });
  Step("second start", [&] { run.CheckSecondStart(bar); });
  Step("close and settings", [&] { run.Close(); });
  Step("installer", [&] { run.CheckInstaller(); });
  Step("fitting stand-in's log", [&] { CopyInto(fittingLog, results + "\\tc2ddemo.log"); });
  return 0;
}

}  // namespace
}  // namespace sondral::e2e

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: release_run RESULTS_FOLDER\n");
    return 2;
  }
  // Each look at the other programs' windows costs them and the emulated Wine server time: a look every 20 ms
  // starved the bar of the time to paint itself.
  sondral::e2e::SetLookIntervalMs(500);
  try {
    std::filesystem::remove_all(argv[1]);  // the results of this run only
    std::filesystem::create_directories(argv[1]);
    return sondral::e2e::RunAll(argv[1]);
  } catch (const sondral::e2e::StepFailed& failed) {
    std::printf("FAILED: %s\n", failed.why.c_str());
  } catch (const std::exception& error) {
    std::printf("FAILED: %s\n", error.what());
  }
  std::fflush(stdout);
  return 1;
}
