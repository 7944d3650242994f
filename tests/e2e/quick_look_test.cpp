// Quick Look through the real program: "/view <file>" as a process of its own, and the bar's menu item.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "app/constants.h"
#include "platform/win/win32_clipboard.h"
#include "samplefiles/wav_reader.h"
#include "spectrum/peak_readout.h"
#include "spectrum/welch_spectrum.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/dropped_files.h"
#include "tests/e2e/real_input.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/fakes/png_decoder.h"
#include "tests/fakes/test_sine_file.h"
#include "tests/pictures/screenshot.h"
#include "viewer/picture_bytes.h"
#include "viewer/view_range.h"

namespace sondral::e2e {
namespace {

using pictures::CaptureClient;
using pictures::DifferingShare;
using pictures::MatchesReference;
using testing::TestSineFile;

constexpr char quickLookClass[] = "TQuickLookForm";
constexpr DWORD spectrumMs = 30000;  // reading and the spectrum under Wine, with room for a loaded machine

std::vector<std::string> StaticTexts(HWND window) {
  std::vector<std::string> texts;
  for (const ControlInfo& child : DirectChildren(window)) {
    if (child.className == "Static") texts.push_back(child.text);
  }
  return texts;
}

bool Shows(HWND window, const std::string& text) {
  const std::vector<std::string> texts = StaticTexts(window);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A point of the client area as fractions of its size, on the screen.
POINT ScreenPoint(HWND window, double across, double down) {
  RECT client{};
  ::GetClientRect(window, &client);
  POINT at{static_cast<LONG>(client.right * across), static_cast<LONG>(client.bottom * down)};
  ::ClientToScreen(window, &at);
  return at;
}

// A right click posted where a real one goes: to the child window under the point (a plot), in its coordinates.
void PostRightClick(HWND window, POINT screen) {
  POINT client = screen;
  ::ScreenToClient(window, &client);
  HWND target = ::ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  if (!target) target = window;
  POINT at = screen;
  ::ScreenToClient(target, &at);
  ::PostMessageA(target, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Where the waveform and the spectrum lie: the upper and the lower half of the window, between the read-outs.
constexpr double waveformDown = 0.25;
constexpr double spectrumDown = 0.75;

class QuickLook : public ::testing::Test {
 protected:
  // Runs "/view" on `name` in the program folder; the window once it shows.
  HWND View(const std::string& name) {
    path_ = folder_.Program(name);
    started_ = std::chrono::steady_clock::now();
    sondral_.emplace(folder_, "/view \"" + path_ + "\"");
    const HWND window = WaitForWindowOf(sondral_->Id(), quickLookClass, 20000);
    // Found while still being made, it may not have its caption yet: it is shown once made.
    if (window && !WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 5000)) return nullptr;
    return window;
  }
  // Milliseconds from the start until `window` shows its peak and is painted.
  std::optional<long long> UntilComplete(HWND window, const std::string& peakText) {
    if (!WaitUntil([&] { return Shows(window, peakText); }, spectrumMs) || !WaitUntilPainted(window)) {
      return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
  }
  // Fifteen steps in about the middle of the waveform, as + does: the range the window then shows.
  static ViewRange ZoomInFifteenSteps(HWND window, std::size_t frames) {
    ViewRange expected(frames);
    for (int i = 0; i < 15; ++i) {
      ::PostMessageA(window, WM_KEYDOWN, VK_ADD, 0);
      expected.ZoomAbout(0.5, 0.8);
    }
    return expected;
  }
  void TearDown() override { ::SetCursorPos(5, 1000); }

  SondralFolder folder_;
  std::string path_;
  std::chrono::steady_clock::time_point started_;
  std::optional<SondralProcess> sondral_;
};

TEST_F(QuickLook, ViewShowsASixteenBitFilesReadoutsAndNothingElse) {
  ASSERT_TRUE(WriteBytes(folder_.Program("test sine.wav"), TestSineFile(16, 23166, 65536)));
  ::SetCursorPos(5, 1000);  // no pointer read-out in the picture
  const HWND window = View("test sine.wav");
  ASSERT_NE(window, nullptr);
  // Read from the window itself, which may still be busy with its first paint in a Wine session just started.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(window) == "Quick Look - test sine.wav"; }, 20000))
      << WindowText(window);
  const std::optional<long long> completeMs = UntilComplete(window, "Peak 180.98 Hz");
  ASSERT_TRUE(completeMs) << ::testing::PrintToString(StaticTexts(window));
  RecordProperty("start_to_complete_paint_ms", std::to_string(*completeMs));
  EXPECT_TRUE(Shows(window, "0.00 dB"));
  EXPECT_TRUE(Shows(window, "Rate 23166 Hz   Length 65537 (2.829 s)   16 bits"));
  EXPECT_TRUE(MatchesReference(CaptureClient(window), "quick_look_sine16"));
  // Only the window: no bar, no settings written beside the program.
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), barWindowClass, 500), nullptr);
  EXPECT_FALSE(FileExists(folder_.Program("Sondral.cfg")));
  ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

TEST_F(QuickLook, ViewShowsAnEightBitFilesReadouts) {
  const std::vector<std::uint8_t> file = TestSineFile(8, 11025, 8000);
  ASSERT_TRUE(WriteBytes(folder_.Program("eight.wav"), file));
  // What the spectrum of these samples reads, from the program's own computation.
  const WavReading reading = ParseWav(file, "eight.wav");
  ASSERT_TRUE(reading.sample);
  const std::optional<PeakReadout> peak =
      ReadPeak(ChannelSpectrum(reading.sample->channels[0], FullScale(*reading.sample), 11025, 1));
  ASSERT_TRUE(peak);
  ::SetCursorPos(5, 1000);
  const HWND window = View("eight.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, peak->text)) << ::testing::PrintToString(StaticTexts(window));
  EXPECT_NEAR(peak->frequencyHz, 11025 * 3.14159 * 0.015625 / (2 * 3.14159265358979), 11025.0 / 8001);
  EXPECT_TRUE(Shows(window, peak->levelText));
  EXPECT_TRUE(Shows(window, "Rate 11025 Hz   Length 8001 (0.726 s)   8 bits"));
  EXPECT_TRUE(MatchesReference(CaptureClient(window), "quick_look_sine8"));
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// A stereo file whose first channel is silent and whose second holds the test sine.
std::vector<std::uint8_t> SilentAndSineStereo() {
  const std::vector<std::uint8_t> mono = TestSineFile(16, 23166, 65536);
  std::vector<std::uint8_t> stereo(mono.begin(), mono.begin() + 44);
  stereo[22] = 2;  // channels
  stereo[32] = 4;  // block size
  for (std::size_t i = 44; i + 1 < mono.size(); i += 2) stereo.insert(stereo.end(), {0, 0, mono[i], mono[i + 1]});
  const auto put32 = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) stereo[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put32(28, 23166 * 4);
  put32(40, static_cast<std::uint32_t>(stereo.size() - 44));
  put32(4, static_cast<std::uint32_t>(stereo.size() - 8));
  return stereo;
}

TEST_F(QuickLook, AStereoFileShowsChannelOneAndTheMenuChoosesAnother) {
  const std::vector<std::uint8_t> file = SilentAndSineStereo();
  ASSERT_TRUE(WriteBytes(folder_.Program("stereo.wav"), file));
  // What the second channel's spectrum reads, from the program's own computation.
  const WavReading reading = ParseWav(file, "stereo.wav");
  ASSERT_TRUE(reading.sample);
  const std::optional<PeakReadout> peak = ReadChannelPeak(
      ChannelSpectrum(reading.sample->channels[1], FullScale(*reading.sample), 23166, 1), reading.sample->extremes[1]);
  ASSERT_TRUE(peak);
  ::SetCursorPos(5, 1000);
  const HWND window = View("stereo.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Silent")) << ::testing::PrintToString(StaticTexts(window));
  EXPECT_TRUE(Shows(window, "Rate 23166 Hz   Length 65537 (2.829 s)   16 bits   Channel 1 of 2"));
  PostRightClick(window, ScreenPoint(window, 0.5, waveformDown));
  const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
  ASSERT_NE(menuWindow, nullptr);
  // From no selection Up selects the last item, "Open...", and past the five exports "Channel" (after the fits);
  // into its submenu (its first item, "1"), down to "2".
  for (const WPARAM key : {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}) {
    ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
  }
  ASSERT_TRUE(UntilComplete(window, peak->text)) << ::testing::PrintToString(StaticTexts(window));
  EXPECT_TRUE(Shows(window, peak->levelText));
  EXPECT_TRUE(Shows(window, "Rate 23166 Hz   Length 65537 (2.829 s)   16 bits   Channel 2 of 2"));
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// A WAV file of 32-bit float or 16-bit PCM samples, frame after frame, and `tail` after its data chunk, counted in
// the RIFF size.
std::vector<std::uint8_t> WavOf(bool floatingPoint, std::uint16_t channels, std::uint32_t rateHz,
                                const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& tail = {}) {
  std::vector<std::uint8_t> file;
  const auto text = [&](const char* id) { file.insert(file.end(), id, id + 4); };
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const std::uint16_t bits = floatingPoint ? 32 : 16;
  const std::uint32_t blockAlign = channels * bits / 8u;
  text("RIFF");
  put(static_cast<std::uint32_t>(36 + data.size() + tail.size()), 4);
  text("WAVE");
  text("fmt ");
  put(16, 4);
  put(floatingPoint ? 3 : 1, 2);
  put(channels, 2);
  put(rateHz, 4);
  put(rateHz * blockAlign, 4);
  put(blockAlign, 2);
  put(bits, 2);
  text("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  file.insert(file.end(), data.begin(), data.end());
  file.insert(file.end(), tail.begin(), tail.end());
  return file;
}

// Samples that are not numbers and a damaged tag after the data: the file is shown, with a line that says both.
TEST_F(QuickLook, AFloatFileWithNonNumbersAndADamagedTagSaysSo) {
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 8000; ++i) {
    float value = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * 1000 * i / 8000.0));
    if (i == 10 || i == 20) value = NAN;
    if (i == 30) value = -INFINITY;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 4; ++b) data.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
  }
  // A tag that announces 1000 bytes, of which 4 follow.
  const std::vector<std::uint8_t> tag{'L', 'I', 'S', 'T', 0xE8, 0x03, 0, 0, 'I', 'N', 'F', 'O'};
  ASSERT_TRUE(WriteBytes(folder_.Program("nan.wav"), WavOf(true, 1, 8000, data, tag)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("nan.wav");
  ASSERT_NE(window, nullptr);
  const std::string notes = "3 samples are not numbers (shown as 0)   12 damaged bytes after the samples were left out";
  ASSERT_TRUE(WaitUntil([&] { return Shows(window, notes); }, spectrumMs))
      << ::testing::PrintToString(StaticTexts(window));
  EXPECT_TRUE(Shows(window, "Rate 8000 Hz   Length 8000 (1.000 s)   32-bit float"));
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, "Peak 1000.00 Hz"); }, spectrumMs))
      << ::testing::PrintToString(StaticTexts(window));
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// Forty channels: the menu lists 32 and "More...", which takes the channel's number from the keys.
TEST_F(QuickLook, MoreInTheChannelMenuTakesATypedNumber) {
  constexpr std::uint16_t channels = 40;
  std::vector<std::uint8_t> data;
  for (int frame = 0; frame < 2000; ++frame) {
    for (std::uint16_t c = 0; c < channels; ++c) data.insert(data.end(), {static_cast<std::uint8_t>(c), 0});
  }
  ASSERT_TRUE(WriteBytes(folder_.Program("forty.wav"), WavOf(false, channels, 8000, data)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("forty.wav");
  ASSERT_NE(window, nullptr);
  const std::string format = "Rate 8000 Hz   Length 2000 (0.250 s)   16 bits   Channel ";
  ASSERT_TRUE(WaitUntil([&] { return Shows(window, "Silent"); }, spectrumMs))
      << ::testing::PrintToString(StaticTexts(window));
  EXPECT_TRUE(Shows(window, format + "1 of 40"));
  PostRightClick(window, ScreenPoint(window, 0.5, spectrumDown));
  const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
  ASSERT_NE(menuWindow, nullptr);
  // Up to "Open...", past the five exports to "Channel", into its submenu (at "1"), up to its last item, "More...".
  for (const WPARAM key : {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_UP, VK_RETURN}) {
    ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
  }
  const std::string prompt = "Type a channel number from 1 to 40, then Enter: ";
  ASSERT_TRUE(WaitUntil([&] { return Shows(window, prompt); }, 5000)) << ::testing::PrintToString(StaticTexts(window));
  for (const WPARAM key : {WPARAM{'3'}, WPARAM{VK_NUMPAD7}}) ::PostMessageA(window, WM_KEYDOWN, key, 0);
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, prompt + "37"); }, 5000))
      << ::testing::PrintToString(StaticTexts(window));
  ::PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, format + "37 of 40"); }, 5000))
      << ::testing::PrintToString(StaticTexts(window));
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, "DC only"); }, spectrumMs))
      << ::testing::PrintToString(StaticTexts(window));
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

TEST_F(QuickLook, OpenInTheMenuShowsTheChosenFileInTheSameWindow) {
  ASSERT_TRUE(WriteBytes(folder_.Program("test sine.wav"), TestSineFile(16, 23166, 65536)));
  ASSERT_TRUE(WriteBytes(folder_.Program("eight.wav"), TestSineFile(8, 11025, 8000)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("test sine.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Peak 180.98 Hz")) << ::testing::PrintToString(StaticTexts(window));
  PostRightClick(window, ScreenPoint(window, 0.5, waveformDown));
  const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
  ASSERT_NE(menuWindow, nullptr);
  // "Open..." is the menu's last item: from no selection Up selects it.
  for (const WPARAM key : {VK_UP, VK_RETURN}) ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
  const HWND dialog = WaitForWindowOf(sondral_->Id(), "#32770", 10000);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(dialog), "Open");
  constexpr int fileNameCombo = 0x47c;  // cmb13, the explorer-style dialog's file name
  const HWND fileName = ::GetDlgItem(dialog, fileNameCombo);
  ASSERT_NE(fileName, nullptr);
  const std::string chosen = folder_.Program("eight.wav");
  ::SendMessageTimeoutA(fileName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen.c_str()), SMTO_NORMAL, 2000, nullptr);
  ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(window) == "Quick Look - eight.wav"; }, 10000)) << WindowText(window);
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, "Rate 11025 Hz   Length 8001 (0.726 s)   8 bits"); }, spectrumMs))
      << ::testing::PrintToString(StaticTexts(window));
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), quickLookClass, 0), window) << "the same window";
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// One window shows one file: of the files dropped on it, the first takes the place of the one shown.
TEST_F(QuickLook, FilesDroppedOnTheWindowShowTheFirstInTheSameWindow) {
  ASSERT_TRUE(WriteBytes(folder_.Program("test sine.wav"), TestSineFile(16, 23166, 65536)));
  ASSERT_TRUE(WriteBytes(folder_.Program("eight.wav"), TestSineFile(8, 11025, 8000)));
  ASSERT_TRUE(WriteBytes(folder_.Program("other.wav"), TestSineFile(16, 8000, 2000)));
  const HWND window = View("test sine.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Peak 180.98 Hz")) << ::testing::PrintToString(StaticTexts(window));
  ASSERT_TRUE(PostDroppedFiles(window, {folder_.Program("eight.wav"), folder_.Program("other.wav")}));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(window) == "Quick Look - eight.wav"; }, 10000)) << WindowText(window);
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, "Rate 11025 Hz   Length 8001 (0.726 s)   8 bits"); }, spectrumMs))
      << ::testing::PrintToString(StaticTexts(window));
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), quickLookClass, 0), window) << "the same window";
  EXPECT_EQ(WaitForWindowOf(sondral_->Id(), "#32770", 0), nullptr) << "no message";
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

TEST_F(QuickLook, TheWheelZoomsHomeShowsAllAndThePointerIsReadOut) {
  ASSERT_TRUE(WriteBytes(folder_.Program("sine.wav"), TestSineFile(16, 23166, 65536)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("sine.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Peak 180.98 Hz"));
  const pictures::Picture whole = CaptureClient(window);

  const POINT wave = ScreenPoint(window, 0.5, waveformDown);
  ::PostMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 5 * WHEEL_DELTA), MAKELPARAM(wave.x, wave.y));
  ASSERT_TRUE(WaitUntilPainted(window));
  EXPECT_GT(DifferingShare(CaptureClient(window), whole), 0.01) << "five notches in show fewer cycles";
  ::PostMessageA(window, WM_KEYDOWN, VK_HOME, 0);
  ASSERT_TRUE(WaitUntilPainted(window));
  EXPECT_LT(DifferingShare(CaptureClient(window), whole), 0.001) << "Home shows all again";

  // The real pointer over each plot.
  ::SetCursorPos(wave.x, wave.y);
  std::string readout;
  // A read-out that begins with `start` and differs from the last one read.
  const auto pointerText = [&](const char* start) {
    const std::string previous = readout;
    return WaitUntil(
        [&] {
          for (const std::string& text : StaticTexts(window)) {
            if (text.rfind(start, 0) == 0 && text != previous) {
              readout = text;
              return true;
            }
          }
          return false;
        },
        5000);
  };
  EXPECT_TRUE(pointerText("Time ")) << ::testing::PrintToString(StaticTexts(window));
  // Across the spectrum the frequency grows evenly from 0 to half the rate over the plot, which takes most of the
  // window's width.
  std::vector<double> hz;
  for (const double across : {0.3, 0.5, 0.7}) {
    const POINT spectrum = ScreenPoint(window, across, spectrumDown);
    ::SetCursorPos(spectrum.x, spectrum.y);
    ASSERT_TRUE(pointerText("Frequency ")) << ::testing::PrintToString(StaticTexts(window));
    double value = 0;
    ASSERT_EQ(std::sscanf(readout.c_str(), "Frequency %lf Hz", &value), 1) << readout;
    hz.push_back(value);
  }
  RECT client{};
  ::GetClientRect(window, &client);
  const double halfRate = 23166 / 2.0;
  const double perPixel = (hz[2] - hz[0]) / (0.4 * client.right);
  EXPECT_GT(hz[0], 0);
  EXPECT_LT(hz[2], halfRate);
  EXPECT_NEAR(hz[1] - hz[0], hz[2] - hz[1], 2 * perPixel);
  EXPECT_GE(perPixel, halfRate / client.right);
  EXPECT_LE(perPixel, halfRate / (0.8 * client.right));
  ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// The first read-out that begins with `start`, waited for; empty when none came.
std::string ReadoutStartingWith(HWND window, const std::string& start, DWORD timeoutMs) {
  std::string found;
  const bool came = WaitUntil(
      [&] {
        for (const std::string& text : StaticTexts(window)) {
          if (text.rfind(start, 0) == 0) {
            found = text;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return came ? found : std::string();
}

bool SaysNan(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("nan") != std::string::npos;
}

// A value named in a read-out ("f = 180.98 ± ..."): the number after "<name> = ".
std::optional<double> ValueNamed(const std::string& readout, const std::string& name) {
  const std::size_t at = readout.find(" " + name + " = ");
  double value = 0;
  if (at == std::string::npos || std::sscanf(readout.c_str() + at + name.size() + 4, "%lf", &value) != 1) {
    return std::nullopt;
  }
  return value;
}

constexpr DWORD fitMs = 30000;  // a fit of a few thousand samples under Wine, with room for a loaded machine

TEST_F(QuickLook, TheWaveformsMenuFitsTheZoomedRange) {
  constexpr std::uint32_t rateHz = 23166;
  ASSERT_TRUE(WriteBytes(folder_.Program("fit.wav"), TestSineFile(16, rateHz, 65536)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("fit.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Peak 180.98 Hz"));
  // Fifteen steps in about the middle (some eighteen periods shown), as the window zooms: where the range begins.
  const ViewRange expected = ZoomInFifteenSteps(window, 65537);
  char startText[32];
  std::snprintf(startText, sizeof startText, "%.3f", static_cast<double>(expected.First()) / rateHz);
  ASSERT_TRUE(WaitUntilPainted(window));

  // A real right click on the waveform, then the menu's item `keys` lead to.
  const POINT wave = ScreenPoint(window, 0.3, waveformDown);
  const auto choose = [&](std::initializer_list<WPARAM> keys) {
    PointerTo(wave);
    PressButton(MOUSEEVENTF_RIGHTDOWN);
    ReleaseButton(MOUSEEVENTF_RIGHTUP);
    const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
    if (!menuWindow) return false;
    for (const WPARAM key : keys) ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
    ::PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    return WaitUntil([&] { return !::IsWindowVisible(menuWindow); }, 5000);
  };

  // The fifth item.
  ASSERT_TRUE(choose({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}));
  const std::string sine = ReadoutStartingWith(window, "Fit Sine from ", fitMs);
  ASSERT_FALSE(sine.empty()) << ::testing::PrintToString(StaticTexts(window));
  EXPECT_EQ(sine.rfind("Fit Sine from " + std::string(startText) + " s: a = ", 0), 0u) << sine;
  EXPECT_FALSE(SaysNan(sine)) << sine;
  const std::optional<double> f = ValueNamed(sine, "f");
  ASSERT_TRUE(f) << sine;
  // The test sine advances 3.14159 / 64 radians per sample.
  EXPECT_NEAR(*f, rateHz * 3.14159 * 0.015625 / (2 * 3.14159265358979323846), 1e-3) << sine;
  ASSERT_TRUE(WaitUntilPainted(window));
  EXPECT_TRUE(MatchesReference(CaptureClient(window), "quick_look_fit_sine"));

  // The first item, then the polynomial of degree 3 from the second's submenu.
  ASSERT_TRUE(choose({VK_DOWN}));
  const std::string line = ReadoutStartingWith(window, "Fit Line from ", fitMs);
  ASSERT_FALSE(line.empty()) << ::testing::PrintToString(StaticTexts(window));
  EXPECT_EQ(line.rfind("Fit Line from " + std::string(startText) + " s: a = ", 0), 0u) << line;
  EXPECT_NE(line.find("; b = "), std::string::npos) << line;
  EXPECT_FALSE(SaysNan(line)) << line;
  ASSERT_TRUE(choose({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}));
  const std::string cubic = ReadoutStartingWith(window, "Fit Polynomial 3 from ", fitMs);
  ASSERT_FALSE(cubic.empty()) << ::testing::PrintToString(StaticTexts(window));
  EXPECT_EQ(cubic.rfind("Fit Polynomial 3 from " + std::string(startText) + " s: p0 = ", 0), 0u) << cubic;
  EXPECT_NE(cubic.find("; p3 = "), std::string::npos) << cubic;
  EXPECT_FALSE(SaysNan(cubic)) << cubic;

  // From no selection the first Up selects the last item, "Open..."; past the five exports "Copy Fit", then
  // "Clear Fit".
  ASSERT_TRUE(choose({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP}));
  ClipboardText copied;
  EXPECT_TRUE(WaitUntil(
      [&] {
        copied = Win32Clipboard().ReadText();
        return copied.status == ClipboardStatus::Text && copied.text.rfind("Model\tPolynomial 3\r\n", 0) == 0;
      },
      5000))
      << copied.text;
  EXPECT_NE(copied.text.find("\r\np3\t"), std::string::npos) << copied.text;
  // Ctrl+C, pressed in the window, copies the same.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  ::SetForegroundWindow(window);
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  PressKey('C');
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  ClipboardText again;
  EXPECT_TRUE(WaitUntil(
      [&] {
        again = Win32Clipboard().ReadText();
        return again.status == ClipboardStatus::Text && again.text == copied.text;
      },
      5000))
      << again.text;
  ASSERT_TRUE(choose({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP}));
  EXPECT_TRUE(WaitUntil([&] { return ReadoutStartingWith(window, "Fit ", 0).empty(); }, 5000))
      << ::testing::PrintToString(StaticTexts(window));
  ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// The right-click menu's item `ups` steps up from its end ("Open..." is 1; then "Save As...", "Copy Spectrum",
// "Copy Data", "Save Picture As...", "Copy Picture"), chosen over the waveform.
bool ChooseFromTheEnd(SondralProcess& sondral, HWND window, int ups) {
  PostRightClick(window, ScreenPoint(window, 0.5, waveformDown));
  const HWND menuWindow = WaitForWindowOf(sondral.Id(), "#32768");
  if (!menuWindow) return false;
  for (int i = 0; i < ups; ++i) ::PostMessageA(menuWindow, WM_KEYDOWN, VK_UP, 0);
  ::PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
  return WaitUntil([&] { return !::IsWindowVisible(menuWindow); }, 5000);
}

// Names the file in the save dialog titled `title` and saves.
bool SaveInDialog(SondralProcess& sondral, const char* title, const std::string& path) {
  const HWND dialog = WaitForWindowOf(sondral.Id(), "#32770", 10000);
  if (!dialog || WindowText(dialog) != title) return false;
  constexpr int fileNameCombo = 0x47c;  // cmb13, the explorer-style dialog's file name
  const HWND fileName = ::GetDlgItem(dialog, fileNameCombo);
  if (!fileName) return false;
  ::SendMessageTimeoutA(fileName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL, 2000, nullptr);
  ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return true;
}

std::string ClipboardTextNow() {
  const ClipboardText text = Win32Clipboard().ReadText();
  return text.status == ClipboardStatus::Text ? text.text : std::string();
}

void EmptyTheClipboard() {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST_F(QuickLook, CopyDataAndSaveAsTakeTheZoomedRange) {
  constexpr std::uint32_t rateHz = 23166;
  const std::vector<std::uint8_t> file = TestSineFile(16, rateHz, 65536);
  ASSERT_TRUE(WriteBytes(folder_.Program("range.wav"), file));
  const WavReading original = ParseWav(file, "range.wav");
  ASSERT_TRUE(original.sample);
  ::SetCursorPos(5, 1000);
  const HWND window = View("range.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Peak 180.98 Hz"));
  const ViewRange expected = ZoomInFifteenSteps(window, 65537);
  ASSERT_TRUE(WaitUntilPainted(window));
  // The figures of the zoomed range: eighteen periods of a full-scale sine read an RMS near 70.7 %.
  EXPECT_FALSE(ReadoutStartingWith(window, "Mean = ", 5000).empty()) << ::testing::PrintToString(StaticTexts(window));

  EmptyTheClipboard();
  ASSERT_TRUE(ChooseFromTheEnd(*sondral_, window, 4));  // "Copy Data"
  std::string copied;
  ASSERT_TRUE(WaitUntil([&] { return !(copied = ClipboardTextNow()).empty(); }, 5000));
  const std::vector<std::string> rows = Lines(copied);
  ASSERT_EQ(rows.size(), expected.Count() + 1);
  EXPECT_EQ(rows[0], "Time (ms)\tPercent Full Scale (%)");
  for (std::size_t i = 0; i < expected.Count(); ++i) {
    const std::size_t index = expected.First() + i;
    char* end = nullptr;
    const double ms = std::strtod(rows[i + 1].c_str(), &end);
    ASSERT_EQ(*end, '\t') << rows[i + 1];
    const double percent = std::strtod(end + 1, nullptr);
    EXPECT_NEAR(ms, index * 1000.0 / rateHz, 1e-8 * ms) << rows[i + 1];  // nine significant digits
    EXPECT_EQ(std::lround(percent * 327.68), ValueAt(original.sample->channels[0], index)) << rows[i + 1];
  }

  const std::string part = folder_.Program("part.wav");
  ASSERT_TRUE(ChooseFromTheEnd(*sondral_, window, 2));  // "Save As..."
  ASSERT_TRUE(SaveInDialog(*sondral_, "Save As", part));
  const std::size_t partBytes = 44 + 2 * expected.Count();
  std::optional<std::vector<std::uint8_t>> saved;
  ASSERT_TRUE(WaitUntil([&] { return (saved = ReadBytes(part)) && saved->size() == partBytes; }, 10000));
  const auto from = file.begin() + static_cast<std::ptrdiff_t>(44 + 2 * expected.First());
  EXPECT_TRUE(std::equal(saved->begin() + 44, saved->end(), from)) << "the range's bytes";
  const WavReading back = ParseWav(*saved, part);
  ASSERT_TRUE(back.sample) << back.problem;
  EXPECT_EQ(back.sample->rateHz, rateHz);
  EXPECT_EQ(back.sample->bitsPerSample, 16);
  EXPECT_FALSE(FileExists(part + ".new"));

  EmptyTheClipboard();
  ASSERT_TRUE(ChooseFromTheEnd(*sondral_, window, 3));  // "Copy Spectrum": all of it, not zoomed
  ASSERT_TRUE(WaitUntil([&] { return !(copied = ClipboardTextNow()).empty(); }, 5000));
  const std::vector<std::string> bins = Lines(copied);
  ASSERT_EQ(bins.size(), 32769u + 1);
  EXPECT_EQ(bins[0], "Frequency (Hz)\tLevel (dB)");
  EXPECT_EQ(bins[1].rfind("0\t", 0), 0u) << bins[1];

  // A clipboard another program holds open: a message says so, and nothing is copied.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ASSERT_TRUE(ChooseFromTheEnd(*sondral_, window, 4));  // "Copy Data"
  const HWND box = WaitForWindowOf(sondral_->Id(), "#32770", 10000);
  ::CloseClipboard();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), "Another program holds the clipboard: nothing was copied. Try again in a moment.");
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 5000));
  EXPECT_EQ(ClipboardTextNow(), "");
  ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// The clipboard's bitmap as pixels, and its size; nothing while it holds none.
std::optional<PicturePixels> ClipboardBitmap() {
  if (!::OpenClipboard(nullptr)) return std::nullopt;
  std::optional<PicturePixels> picture;
  if (const HANDLE memory = ::GetClipboardData(CF_DIB)) {
    if (const auto* info = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(memory))) {
      if (info->biBitCount == 24 && info->biCompression == BI_RGB && info->biHeight > 0) {
        picture.emplace(PicturePixels{info->biWidth, info->biHeight, {}});
        const auto* rows = reinterpret_cast<const std::uint8_t*>(info) + info->biSize;
        const std::size_t stride = (static_cast<std::size_t>(info->biWidth) * 3 + 3) & ~std::size_t{3};
        for (int y = 0; y < info->biHeight; ++y) {
          const std::uint8_t* row = rows + stride * static_cast<std::size_t>(info->biHeight - 1 - y);
          for (int x = 0; x < info->biWidth; ++x) {
            picture->pixels.push_back(std::uint32_t{row[3 * x + 2]} << 16 | std::uint32_t{row[3 * x + 1]} << 8 |
                                      row[3 * x]);
          }
        }
      }
      ::GlobalUnlock(memory);
    }
  }
  ::CloseClipboard();
  return picture;
}

// The clipboard's metafile's frame in the screen's pixels.
std::optional<SIZE> ClipboardMetafileSize() {
  if (!::OpenClipboard(nullptr)) return std::nullopt;
  std::optional<SIZE> size;
  if (const auto metafile = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE))) {
    ENHMETAHEADER header{};
    if (::GetEnhMetaFileHeader(metafile, sizeof header, &header)) {
      const HDC screen = ::GetDC(nullptr);
      size = SIZE{::MulDiv(header.rclFrame.right - header.rclFrame.left, ::GetDeviceCaps(screen, HORZRES),
                           ::GetDeviceCaps(screen, HORZSIZE) * 100),
                  ::MulDiv(header.rclFrame.bottom - header.rclFrame.top, ::GetDeviceCaps(screen, VERTRES),
                           ::GetDeviceCaps(screen, VERTSIZE) * 100)};
      ::ReleaseDC(nullptr, screen);
    }
  }
  ::CloseClipboard();
  return size;
}

TEST_F(QuickLook, CopyPictureGivesAMetafileAndABitmapThatTheSavedPngEquals) {
  ASSERT_TRUE(WriteBytes(folder_.Program("picture.wav"), TestSineFile(16, 23166, 65536)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("picture.wav");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UntilComplete(window, "Peak 180.98 Hz"));
  RECT client{};
  ::GetClientRect(window, &client);
  EmptyTheClipboard();
  // Ctrl+Shift+C in the window; Ctrl+C alone would copy the fit.
  ::SetForegroundWindow(window);
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  ::keybd_event(VK_SHIFT, 0, 0, 0);
  PressKey('C');
  ::keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(WaitUntil([] { return ::IsClipboardFormatAvailable(CF_DIB) != FALSE; }, 5000));
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
  const std::optional<SIZE> frame = ClipboardMetafileSize();
  ASSERT_TRUE(frame);
  EXPECT_NEAR(frame->cx, client.right, 1);
  EXPECT_NEAR(frame->cy, client.bottom, 1);
  const std::optional<PicturePixels> bitmap = ClipboardBitmap();
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, client.right);
  EXPECT_EQ(bitmap->height, client.bottom);

  const std::string png = folder_.Program("shot.png");
  ASSERT_TRUE(ChooseFromTheEnd(*sondral_, window, 5));  // "Save Picture As..."
  ASSERT_TRUE(SaveInDialog(*sondral_, "Save Picture As", png));
  std::optional<PicturePixels> decoded;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(png);
        return bytes && (decoded = testing::DecodePng(*bytes));
      },
      10000));
  EXPECT_EQ(decoded->width, bitmap->width);
  EXPECT_EQ(decoded->height, bitmap->height);
  EXPECT_TRUE(decoded->pixels == bitmap->pixels) << "the PNG holds the bitmap's pixels";
  ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

// Not a check but a measurement, run by hand (see bench/README.md): "/view" of the largest sample to its first
// complete paint. Timing has no place among the checks; the read-outs are still checked so the figure is real.
TEST_F(QuickLook, DISABLED_LargestSampleToItsFirstCompletePaint) {
  ASSERT_TRUE(WriteBytes(folder_.Program("largest.wav"), TestSineFile(16, 23166, (1 << 24) - 1)));
  ::SetCursorPos(5, 1000);
  const HWND window = View("largest.wav");
  ASSERT_NE(window, nullptr);
  const auto sinceStart = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
  };
  const long long shownMs = sinceStart();
  const std::string format = "Rate 23166 Hz   Length 16777216 (724.217 s)   16 bits";
  ASSERT_TRUE(WaitUntil([&] { return Shows(window, format); }, spectrumMs));
  const long long readMs = sinceStart();
  const std::optional<long long> completeMs = UntilComplete(window, "Peak 180.98 Hz");
  ASSERT_TRUE(completeMs) << ::testing::PrintToString(StaticTexts(window));
  std::printf("/view of 16777216 samples: window shown %lld ms, file read %lld ms, first complete paint %lld ms\n",
              shownMs, readMs, *completeMs);
  RecordProperty("start_to_complete_paint_ms", std::to_string(*completeMs));
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 5000), std::optional<DWORD>(0));
}

struct RefusedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;  // empty: no file is named at all
  DWORD exitCode;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class QuickLookRefuses : public QuickLook, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QuickLookRefuses, WithAMessageAndAnExitCode) {
  const RefusedCase& c = GetParam();
  std::string expected = viewNeedsFile;
  if (c.bytes.empty()) {
    sondral_.emplace(folder_, "/view");
  } else {
    path_ = folder_.Program("bad.wav");
    ASSERT_TRUE(WriteBytes(path_, c.bytes));
    expected = ParseWav(c.bytes, path_).problem;
    sondral_.emplace(folder_, "/VIEW " + path_);
  }
  const HWND box = WaitForWindowOf(sondral_->Id(), "#32770", 20000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), applicationTitle);
  EXPECT_EQ(MessageBoxText(box), expected);
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(sondral_->WaitForExit(afterHideMs + 10000), std::optional<DWORD>(c.exitCode));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickLookRefuses,
                         ::testing::Values(RefusedCase{"NoFileNamed", {}, 2},
                                           RefusedCase{"NotRiff", {'J', 'U', 'N', 'K', 0, 0, 0, 0}, 1},
                                           RefusedCase{"MuLaw",
                                                       [] {
                                                         std::vector<std::uint8_t> file = TestSineFile(16, 8000, 99);
                                                         file[20] = 7;  // the format tag: compressed
                                                         return file;
                                                       }(),
                                                       1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last panel of the bar in either layout: the grip whose right button opens the menu.
HWND MenuGrip(HWND bar) {
  std::vector<ControlInfo> panels = DirectChildren(bar);
  const auto last = std::max_element(panels.begin(), panels.end(), [](const ControlInfo& a, const ControlInfo& b) {
    return std::tie(a.rect.left, a.rect.top) < std::tie(b.rect.left, b.rect.top);
  });
  return last == panels.end() ? nullptr : last->hwnd;
}

TEST_F(QuickLook, TheMenuItemOpensTheLastRunsSample) {
  ASSERT_TRUE(WriteBytes(folder_.Temp("Sondral.wav"), TestSineFile(16, 23166, 65536)));
  sondral_.emplace(folder_);
  const HWND bar = sondral_->WaitForBar();
  ASSERT_NE(bar, nullptr);
  ::PostMessageA(MenuGrip(bar), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
  const HWND menuWindow = WaitForWindowOf(sondral_->Id(), "#32768");
  ASSERT_NE(menuWindow, nullptr);
  // From no selection the first Up selects the last item: Exit, About, then Quick Look (separators are passed).
  for (int i = 0; i < 3; ++i) ::PostMessageA(menuWindow, WM_KEYDOWN, VK_UP, 0);
  ::PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
  const HWND window = WaitForWindowOf(sondral_->Id(), quickLookClass, 10000);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 5000));
  EXPECT_EQ(WindowText(window), "Quick Look - Sondral.wav");
  EXPECT_TRUE(WaitUntil([&] { return Shows(window, "Peak 180.98 Hz"); }, spectrumMs));
  ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(window); }, afterHideMs)) << "Esc closes it";
  EXPECT_TRUE(::IsWindowVisible(bar)) << "the bar goes on";
  EXPECT_EQ(sondral_->CloseAndWait(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace sondral::e2e
