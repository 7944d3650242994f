// START in the real program under Wine, with the simulated device DLL beside it: the Sondral.wav it writes.
#include <gtest/gtest.h>

#include <cstring>

#include "samplefiles/wave_header.h"
#include "simulator/simulated_device.h"
#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

struct RunSettings {
  bool eightBit = false;
  bool test = false;
  bool timeCorrection = false;
  std::int32_t sampleSize = 4096;
  std::int32_t averaging = 4;
};

std::vector<std::uint8_t> RecordFile(const RunSettings& settings, const std::string& spectraLabPath) {
  SettingsRecord record = BarRecord();
  EXPECT_TRUE(SetPathField(record.spectraLabPath, spectraLabPath.c_str()));
  record.samplingFrequency = settings.eightBit ? 830000 : 139000 / settings.averaging;
  record.sampleSize = settings.sampleSize;
  record.averaging = settings.averaging;
  record.bit16Checked = settings.eightBit ? 0 : 1;
  record.bit8Checked = settings.eightBit ? 1 : 0;
  record.testChecked = settings.test ? 1 : 0;
  record.memoryCheckChecked = 1;
  record.timeCorrectionChecked = settings.timeCorrection ? 1 : 0;
  return FileImage(record);
}

BOOL CALLBACK AddDialogOf(HWND window, LPARAM found) {
  auto* dialogs = reinterpret_cast<std::pair<DWORD, int>*>(found);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  ::GetClassNameA(window, className, sizeof className);
  if (process == dialogs->first && std::strcmp(className, "#32770") == 0 && ::IsWindowVisible(window)) {
    ++dialogs->second;
  }
  return TRUE;
}

// Message boxes the process shows now.
int MessageBoxesOf(DWORD processId) {
  std::pair<DWORD, int> found{processId, 0};
  ::EnumWindows(&AddDialogOf, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

// The file once it has reached `size` bytes, or whatever it holds when the time is up. It is opened only once the
// directory shows that size: the program writes it without sharing, and a reader must not be in its way.
std::vector<std::uint8_t> WaitForFile(const std::string& path, std::size_t size, DWORD timeoutMs = 30000) {
  std::vector<std::uint8_t> bytes;
  WaitUntil(
      [&] {
        if (FileSize(path) != size) return false;
        bytes = ReadBytes(path).value_or(std::vector<std::uint8_t>{});
        return bytes.size() == size;
      },
      timeoutMs);
  if (bytes.size() != size) bytes = ReadBytes(path).value_or(std::vector<std::uint8_t>{});
  return bytes;
}

WaveHeader HeaderOf(const std::vector<std::uint8_t>& file) {
  WaveHeader header{};
  std::memcpy(&header, file.data(), sizeof header);
  return header;
}

std::int16_t WordAt(const std::vector<std::uint8_t>& file, std::size_t sample) {
  std::int16_t word;
  std::memcpy(&word, file.data() + sizeof(WaveHeader) + 2 * sample, sizeof word);
  return word;
}

// Sample i of a 16-bit run with averaging 4 whose conversions start at conversion `start` of the signal.
std::int16_t ExpectedWord(std::uint32_t start, std::uint32_t i) {
  int sum = 0;
  for (std::uint32_t c = 0; c < 4; ++c) sum += sim::Code16(start + i * 4 + c) - 512;
  return static_cast<std::int16_t>(sum / 4 * 64);
}

class Acquisition : public ::testing::Test {
 protected:
  // Starts the program with these settings, presses Space (START) and answers Sondral.wav once it has its full length.
  std::vector<std::uint8_t> RunOnce(const RunSettings& settings, bool withDevice) {
    if (withDevice) {
      EXPECT_TRUE(folder.CopyFromBin("inpout32.dll"));
    }
    // A Visual run brings our stand-in spectrum analyser forward before it acquires and hands it the sample after.
    EXPECT_TRUE(
        ::CopyFileA((BinDirectory() + "\\peers\\softest.exe").c_str(), folder.Program("softest.exe").c_str(), FALSE));
    EXPECT_TRUE(WriteBytes(folder.Program("Sondral.cfg"), RecordFile(settings, folder.Program("softest.exe"))));
    SondralProcess sondral(folder);
    const HWND bar = sondral.WaitForBar();
    if (bar == nullptr) {
      ADD_FAILURE() << "no bar";
      return {};
    }
    ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);  // Space anywhere in the program is START
    const std::size_t bytesPerSample = settings.eightBit ? 1 : 2;
    const std::size_t length = sizeof(WaveHeader) + (settings.sampleSize + 1) * bytesPerSample;
    std::vector<std::uint8_t> wav = WaitForFile(folder.Temp("Sondral.wav"), length);
    // The hand-off over, START shows again; the live input has been read at least once.
    EXPECT_TRUE(WaitUntil(
        [&] {
          return ControlText(bar, "SondralSpeedButton", 3, 44) == "START" &&
                 ControlText(bar, "Edit", 3, 49) != liveFieldDesignText;
        },
        30000))
        << "the run ends";
    frequencyField = ControlText(bar, "Edit", 3, 1);
    liveField = ControlText(bar, "Edit", 3, 49);
    startCaption = ControlText(bar, "SondralSpeedButton", 3, 44);
    messageBoxes = MessageBoxesOf(sondral.Id());
    exitCode = sondral.CloseAndWait();
    EndProgramsOfClass("Softest");  // the stand-in the run started, whatever its frame's title shows
    EXPECT_EQ(wav.size(), length);
    return wav;
  }

  SondralFolder folder;
  int messageBoxes = -1;
  std::string frequencyField, liveField, startCaption;  // as the bar showed them after the run
  std::optional<DWORD> exitCode;
};

TEST_F(Acquisition, SixteenBitsWritesTheSimulatedSignalAveragedAndScaledAtTheFieldsRate) {
  RunSettings settings;
  settings.timeCorrection = true;  // the simulated clock chip must be recorded, never set: no error box either
  const std::vector<std::uint8_t> wav = RunOnce(settings, true);
  ASSERT_EQ(wav.size(), 44u + 4097u * 2u);
  const WaveHeader header = HeaderOf(wav);
  EXPECT_EQ(header.sampleRate, 34750u);
  EXPECT_EQ(frequencyField, "34750");
  EXPECT_EQ(header.bitsPerSample, 16);
  EXPECT_EQ(header.dataSize, 8194u);
  // A live reading (probe, then 100 conversions) may run inside the run's 1-ms wait, after the run's own probe:
  // the conversions then start that many readings into the signal.
  std::uint32_t start = 0;
  while (start <= 5 * 100 && WordAt(wav, 0) != ExpectedWord(start, 1)) start += 100;
  for (std::uint32_t i = 1; i <= 4097; ++i) ASSERT_EQ(WordAt(wav, i - 1), ExpectedWord(start, i)) << "sample " << i;
  EXPECT_EQ(messageBoxes, 0);
  EXPECT_EQ(startCaption, "START");
  EXPECT_NE(liveField, "No ADC") << "the live input reads the simulated converter too";
  EXPECT_EQ(exitCode, std::optional<DWORD>(0));
}

TEST_F(Acquisition, EightBitsWritesTheSimulatedBurstAt830000Hz) {
  RunSettings settings;
  settings.eightBit = true;
  settings.sampleSize = 1000;
  const std::vector<std::uint8_t> wav = RunOnce(settings, true);
  ASSERT_EQ(wav.size(), 44u + 1001u);
  const WaveHeader header = HeaderOf(wav);
  EXPECT_EQ(header.sampleRate, 830000u);
  EXPECT_EQ(frequencyField, "830000");
  EXPECT_EQ(header.byteRate, 830000u);
  EXPECT_EQ(header.bitsPerSample, 8);
  for (std::uint32_t j = 1; j <= 1001; ++j) ASSERT_EQ(wav[44 + j - 1], sim::Sample8(j)) << "sample " << j;
  EXPECT_EQ(messageBoxes, 0);
}

TEST_F(Acquisition, TestModeWithoutAConverterWritesTheTestSine) {
  RunSettings settings;
  settings.test = true;
  settings.sampleSize = 1024;
  const std::vector<std::uint8_t> wav = RunOnce(settings, false);
  ASSERT_EQ(wav.size(), 44u + 1025u * 2u);
  EXPECT_EQ(WordAt(wav, 0), 1608);
  EXPECT_EQ(messageBoxes, 0);
  EXPECT_EQ(liveField, "No ADC");
}

}  // namespace
}  // namespace sondral::e2e
