// The analysis drivers with their real Win32 seams against the simulated outside programs: DDE commands, keys,
// clicks, the clipboard and the fitting dialogs as they really travel between programs.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "handoff/analysis_dispatch.h"
#include "handoff/outside_programs.h"
#include "platform/win/win32_clipboard.h"
#include "platform/win/win32_dde_client.h"
#include "platform/win/win32_file_system.h"
#include "platform/win/win32_input_synth.h"
#include "platform/win/win32_program_launcher.h"
#include "platform/win/win32_window_finder.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/wait_until.h"
#include "tests/fakes/process_value_parts.h"
#include "tests/fakes/real_file_system.h"
#include "tests/fakes/simulated_desktop.h"
#include "ui/bar_model.h"

namespace sondral::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Waits while dispatching this thread's messages, as the program's Delay does.
void PumpingDelay(std::uint32_t ms) {
  // GetTickCount is unsigned 32-bit, so the subtraction below still gives the elapsed time across
  // its wrap. The loop runs at least once, so a zero wait still handles what is pending. Each pass
  // empties the queue, then sleeps up to 5 ms or until input arrives, so the wait ends at most
  // about one slice after ms.
  const DWORD start = ::GetTickCount();
  do {
    MSG message;
    // A null window takes messages for every window of this thread, so the thread's windows keep
    // answering while a test waits instead of sleeping.
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (::GetTickCount() - start <= ms);
}

// True when this thread has no message waiting (sent ones it has just handled).
bool NoMessageWaiting() {
  MSG message;
  // PM_NOREMOVE only looks. Peeking also delivers any sent messages first, which is why those
  // count as handled, not waiting.
  return !::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// True once SpectraLab shows a plot window of this class.
bool PlotShows(const char* plotClass) {
  // Each step is skipped when the one before found nothing. FindWindowExA with a null parent
  // searches the top-level windows, so a missing frame or client must not fall through to that
  // search.
  const HWND frame = ::FindWindowA("Softest", nullptr);
  const HWND client = frame ? ::FindWindowExA(frame, nullptr, "MDIClient", nullptr) : nullptr;
  const HWND plot = client ? ::FindWindowExA(client, nullptr, plotClass, nullptr) : nullptr;
  // A plot that exists but is still hidden counts as not shown yet.
  return plot && ::IsWindowVisible(plot);
}

// The peer executables are looked for in a peers folder beside this test executable, whose path
// GetModuleFileNameA gives for a null module.
std::string PeersDirectory() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path);
  return directory.substr(0, directory.find_last_of('\\')) + "\\peers\\";
}

// 16-bit mono WAV of a sine: the sample file as the run writes it.
void WriteWav(const std::string& path, std::uint32_t rate, std::size_t count) {
  // A 44-byte header plus two bytes per sample: 4096 samples make 8236 bytes.
  std::vector<std::uint8_t> bytes(44 + count * 2);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
  std::memcpy(&bytes[0], "RIFF", 4);
  // The RIFF size leaves out "RIFF" and this field itself: 8236 - 8 = 8228.
  put32(4, static_cast<std::uint32_t>(bytes.size() - 8));
  std::memcpy(&bytes[8], "WAVEfmt ", 8);
  // A 16-byte fmt chunk, format 1 (PCM), one channel.
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, rate);
  // Byte rate is rate times the two-byte block: 23166 Hz gives 46332.
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&bytes[36], "data", 4);
  // Data size in bytes, for example 8192 for 4096 samples.
  put32(40, static_cast<std::uint32_t>(count * 2));
  for (std::size_t i = 0; i < count; ++i) {
    // The step of pi/64 repeats every 128 samples, about 181 Hz at 23166 Hz. The amplitude 32765
    // stays inside int16. The cast through int16_t keeps the two's-complement bits of negative
    // values.
    put16(44 + i * 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::sin(i * 3.14159 / 64) * 32765)));
  }
  // memcpy stores host byte order, which matches WAV's little-endian fields on the x86 hosts this
  // Win32 code runs on.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Declines every open-file request and records its title, so a search for a missing program ends
// as a cancelled pick. The missing-program test reads that title back.
class NoDialog : public OpenFileDialog {
 public:
  std::optional<std::string> Pick(const OpenFileRequest& request) override {
    shown.emplace_back(request.title);
    return std::nullopt;
  }
  std::vector<std::string> shown;
};

// Records each message's text instead of showing a box, so tests can compare the exact list and
// nothing waits for a click.
class Messages : public MessageBoxes {
 public:
  void Show(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

class AnalysisPeersTest : public ::testing::Test {
 protected:
  // Ends leftovers, copies the peers into a folder with a blank in its name, then points the
  // settings and paths at them.
  void SetUp() override {
    // Nothing left over from an earlier test may answer in place of this test's programs.
    for (const char* title : {"TableCurve 2D v5", "PeakFit v4"}) e2e::EndProgramsTitled(title);
    // Matched by class, because the title changes while a plot is maximised.
    e2e::EndProgramsOfClass("Softest");  // its title changes while a plot is maximised
    // A blank in the folder: the start must quote the path.
    programs = scratch.Path("Peer Programs");
    ::CreateDirectoryA(programs.c_str(), nullptr);
    // A failed copy is fatal in SetUp, so the test body does not run against a missing peer.
    for (const char* name : {"softest", "tc2ddemo", "pf", "tcrussian"}) {
      ASSERT_TRUE(::CopyFileA((PeersDirectory() + name + ".exe").c_str(), Program(name).c_str(), FALSE)) << name;
    }
    (void)SetPathField(values.settings.spectraLabPath, Program("softest").c_str());
    (void)SetPathField(values.settings.tableCurvePath, Program("tc2ddemo").c_str());
    (void)SetPathField(values.settings.peakFitPath, Program("pf").c_str());
    // The File Open command is built from this same path, so the peer logs "dde [File Open " + wav
    // + "]" exactly as the tests expect.
    wav = scratch.Path("Sondral.wav");
    (void)SetPathField(values.paths.wavPath, wav.c_str());
    (void)SetPathField(values.paths.datPath, scratch.Path("Sondral.dat").c_str());
    (void)SetPathField(values.paths.fileOpenCommand, ("[File Open " + wav + "]").c_str());
    // 23166 Hz and 4096 samples match Sample()'s rate and the "read ... samples 4096 rate 23166"
    // line the Visual test checks.
    WriteWav(wav, 23166, 4096);
    // Stays checked unless a test clears it, as RussianOpenButtonIsPressed does before calling
    // FitDataFile.
    bar.SetMenuChecked(MenuItem::Fitting, true);
  }
  void TearDown() override {
    ::SetEnvironmentVariableA("SONDRAL_PEER_HANG", nullptr);
    dde.Disconnect();
    for (const char* title : {"TableCurve 2D v5", "PeakFit v4"}) e2e::EndProgramsTitled(title);
    e2e::EndProgramsOfClass("Softest");  // its title changes while a plot is maximised
    // Messages the ended conversation left for this thread's windows are handled before the next test starts.
    e2e::WaitUntil(&NoMessageWaiting, 300, &PumpingDelay);
  }
  // Each peer writes its log beside its executable, under the same base name.
  std::string Program(const char* name) const { return programs + "\\" + name + ".exe"; }
  std::string LogOf(const char* name) const { return programs + "\\" + name + ".log"; }
  // The log once it holds the line (or after the time is up).
  std::vector<std::string> LogWith(const char* name, const std::string& line, std::uint32_t timeoutMs = 5000) {
    // PumpingDelay keeps this thread's messages flowing while the log is polled.
    return e2e::LogWith(LogOf(name), line, timeoutMs, &PumpingDelay);
  }
  void Select(AnalysisMode mode) { bar.SetModeChecked(mode, true); }
  // The size is what the run reports, not what the file holds. Sample(1000) against the
  // 4096-sample file gives "FFT SIze 1000" and "analysed 1000 of 4096".
  RunSample Sample(std::int32_t size) const { return RunSample{{}, size, 16, 23166}; }

  ScratchDirectory scratch;
  std::string programs;
  std::string wav;
  ProcessValues values;
  Messages messages;
  // Members are built in declaration order, so values and messages exist before bar, and bar
  // before dispatch.
  BarModel bar{values, messages};
  Win32WindowFinder windows;
  Win32InputSynth input;
  Win32DdeClient dde;
  Win32Clipboard clipboard;
  Win32ProgramLauncher launcher;
  NoDialog dialog;
  Win32FileSystem files;
  // The real Win32 seams, joined with the recording dialog and messages, PumpingDelay as the delay
  // and a beep.
  OutsideWorld world{windows, input, dde,      clipboard,     launcher,
                     dialog,  files, messages, &PumpingDelay, [] { ::MessageBeep(0); },
                     nullptr, {}};
  std::vector<std::string> xyWrites;
  // Writes a fixed five-line table to the data-file path and records the path. The Functional test
  // expects exactly these five rows in TableCurve.
  AnalysisDispatch dispatch{world, AnalysisValuesOf(values), bar, [this](const RunSample&, const std::string& path) {
                              std::ofstream(path, std::ios::binary)
                                  << "Original Sample\r\nTime (milliseconds)\r\nPercent Full Scale ( % )\r\n 0 0\r\n"
                                     "0.0431667 4.98657\r\n";
                              xyWrites.push_back(path);
                              return true;
                            }};
};

// The first call starts SpectraLab and leaves the view at None. Once the plot shows, a second call
// finds it and sets TimeSeries.
TEST_F(AnalysisPeersTest, VisualButtonStartsSpectraLabAndTheSecondPressFindsThePlot) {
  dispatch.ShowTimeSeries();
  EXPECT_THAT(messages.shown, ::testing::IsEmpty());
  const std::vector<std::string> log = LogWith("softest", "opened Time Series");
  EXPECT_THAT(log, Contains("about closed"));
  EXPECT_THAT(log, Contains("opened Time Series"));
  EXPECT_EQ(values.currentView, CurrentView::None);
  // The second call waits for a visible plot, so it meets the finished window rather than a
  // SpectraLab still starting.
  ASSERT_TRUE(e2e::WaitUntil([] { return PlotShows("TimeSeriesPlotClass"); }, 5000, &PumpingDelay));
  dispatch.ShowTimeSeries();
  EXPECT_EQ(values.currentView, CurrentView::TimeSeries);
}

TEST_F(AnalysisPeersTest, VisualRunSendsExactlyTheThreeCommands) {
  Select(AnalysisMode::Visual);
  dispatch.PreRun(AnalysisMode::Visual);
  dispatch.PostRun(AnalysisMode::Visual, Sample(4096));
  dispatch.FollowUp(AnalysisMode::Visual);
  dispatch.EndRun();
  // File Open is the last of the three commands, so waiting for it waits for all of them.
  const std::vector<std::string> log = LogWith("softest", "dde [File Open " + wav + "]");
  EXPECT_EQ(
      e2e::LinesStarting(log, "dde "),
      (std::vector<std::string>{"dde [Mode Post Processing]", "dde [Trigger Off]", "dde [File Open " + wav + "]"}));
  EXPECT_THAT(log, Contains("read " + wav + " samples 4096 rate 23166"));
  // SpectraLab let go of the file: the next run can move it aside.
  EXPECT_TRUE(::MoveFileA(wav.c_str(), scratch.Path("SondralOld.wav").c_str()));
}

TEST_F(AnalysisPeersTest, SpectralRunSendsFiveCommandsWithTheFftLength) {
  Select(AnalysisMode::Spectral);
  dispatch.PreRun(AnalysisMode::Spectral);
  ASSERT_TRUE(e2e::WaitUntil([] { return PlotShows("SpectraPlotClass"); }, 5000, &PumpingDelay));
  // The first PreRun only asked for the spectrum. Once the plot shows, the second PreRun brings it
  // forward and sets the view.
  dispatch.PreRun(AnalysisMode::Spectral);  // now the spectrum window exists and comes forward
  EXPECT_EQ(values.currentView, CurrentView::Spectrum);
  dispatch.PostRun(AnalysisMode::Spectral, Sample(1000));
  dispatch.EndRun();
  const std::vector<std::string> log = LogWith("softest", "analysed 1000 of 4096");
  EXPECT_EQ(e2e::LinesStarting(log, "dde "),
            (std::vector<std::string>{"dde [Mode Post Processing]", "dde [Trigger Off]", "dde [File Open " + wav + "]",
                                      "dde [FFT SIze 1000]", "dde [Run]"}));
  EXPECT_THAT(log, Contains("click left 110,90"));
}

TEST_F(AnalysisPeersTest, FunctionalRunLoadsTheDataFileIntoTableCurve) {
  Select(AnalysisMode::Functional);
  dispatch.PreRun(AnalysisMode::Functional);
  EXPECT_EQ(values.currentView, CurrentView::Fitting);
  dispatch.PostRun(AnalysisMode::Functional, Sample(4096));
  dispatch.EndRun();
  const std::vector<std::string> log = LogWith("tc2ddemo", "graph start");
  EXPECT_THAT(e2e::LinesStarting(log, "row "),
              ::testing::ElementsAre("row Original Sample", "row Time (milliseconds)", "row Percent Full Scale ( % )",
                                     "row  0 0", "row 0.0431667 4.98657"));
  EXPECT_THAT(log, Contains("description accepted"));
  EXPECT_THAT(log, Contains("graph start"));
  // SpectraLab writes its log when it runs, so no log file means it was never started.
  EXPECT_FALSE(std::ifstream(LogOf("softest")).good());  // no SpectraLab in Functional mode
}

TEST_F(AnalysisPeersTest, RussianOpenButtonIsPressed) {
  (void)SetPathField(values.settings.tableCurvePath, Program("tcrussian").c_str());
  dispatch.ShowFunction();
  bar.SetMenuChecked(MenuItem::Fitting, false);
  dispatch.Fitting().FitDataFile(PathText(values.paths.datPath));
  const std::vector<std::string> log = LogWith("tcrussian", "description accepted");
  EXPECT_THAT(log, Contains(std::string("pressed open ") + PathText(values.paths.datPath)));
}

TEST_F(AnalysisPeersTest, SpectralFunctionalHandsTheSpectrumOverThroughTheClipboard) {
  Select(AnalysisMode::SpectralFunctional);
  dispatch.ShowFunction();
  dispatch.ShowSpectrum();  // opens the spectrum window in SpectraLab
  ASSERT_TRUE(e2e::WaitUntil([] { return PlotShows("SpectraPlotClass"); }, 5000, &PumpingDelay));
  dispatch.PreRun(AnalysisMode::SpectralFunctional);
  ASSERT_EQ(values.currentView, CurrentView::Spectrum);
  dispatch.PostRun(AnalysisMode::SpectralFunctional, Sample(1024));
  const DWORD start = ::GetTickCount();
  dispatch.FollowUp(AnalysisMode::SpectralFunctional);
  // The follow-up holds at least three seconds before the spectrum is copied.
  EXPECT_GE(::GetTickCount() - start, 3000u);
  dispatch.EndRun();
  // 1024 samples give 1024/2 + 1 = 513 spectrum lines. Loaded with the three header rows, that
  // makes the 516 lines checked below.
  EXPECT_THAT(LogWith("softest", "copied spectrum 513"), Contains("copied spectrum 513"));
  const std::vector<std::string> log = LogWith("tc2ddemo", "graph start");
  const std::vector<std::string> rows = e2e::LinesStarting(log, "row ");
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "row Spectrum");
  EXPECT_EQ(rows[1], "row Frequency (Hz)");
  EXPECT_EQ(rows[2], "row Relative Amplitude ( dB )");
  EXPECT_THAT(rows[3], HasSubstr("row  0 "));
  EXPECT_THAT(log, Contains("loaded " + std::string(PathText(values.paths.datPath)) + " lines 516"));
  EXPECT_THAT(messages.shown, ::testing::IsEmpty());
}

TEST_F(AnalysisPeersTest, MissingProgramSaysNotFoundAndNothingHangs) {
  (void)SetPathField(values.settings.spectraLabPath, scratch.Path("nowhere\\softest.exe").c_str());
  dispatch.ShowTimeSeries();
  EXPECT_THAT(dialog.shown, ::testing::ElementsAre("Searching for SpectraLab"));
  EXPECT_THAT(messages.shown, ::testing::ElementsAre("File  SOFTEST.EXE  Not Found !"));
  Select(AnalysisMode::Visual);
  dispatch.PostRun(AnalysisMode::Visual, Sample(1024));
  dispatch.EndRun();
  // After the failed start, the run's later steps leave no DDE conversation open.
  EXPECT_FALSE(dde.Connected());
}

TEST_F(AnalysisPeersTest, AHungSpectraLabHoldsTheRunOnlyForTheBoundedWaits) {
  ::SetEnvironmentVariableA("SONDRAL_PEER_HANG", "1");
  dispatch.ShowTimeSeries();
  Select(AnalysisMode::Spectral);
  const DWORD start = ::GetTickCount();
  dispatch.PostRun(AnalysisMode::Spectral, Sample(1024));
  dispatch.EndRun();
  // Given up once it has answered nothing for the bound, with a message, not quietly.
  EXPECT_GE(::GetTickCount() - start, ddeAnswerTimeoutMs);
  // The upper bound adds 20 s for closing the conversation on a hung server.
  EXPECT_LT(::GetTickCount() - start, ddeAnswerTimeoutMs + 20000u);  // closing on a hung server takes a while too
  EXPECT_THAT(messages.shown, ::testing::ElementsAre(spectraLabDidNotAnswer));
  EXPECT_THAT(LogWith("softest", "hanging"), Contains("hanging"));
  EXPECT_FALSE(dde.Connected());
  // The next run meets the program still hung, now from the very first message.
  const DWORD again = ::GetTickCount();
  dispatch.ShowTimeSeries();
  dispatch.PostRun(AnalysisMode::Spectral, Sample(1024));
  dispatch.EndRun();
  EXPECT_LT(::GetTickCount() - again, ddeAnswerTimeoutMs + 20000u);
}

}  // namespace
}  // namespace sondral::testing
