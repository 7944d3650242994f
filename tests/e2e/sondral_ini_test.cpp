// Sondral.ini in the real program under Wine, with no sound device needed: the recording device it names is the
// one START records from, or nothing is recorded, and a close writes the file back whole with what it did not know.
#include <gtest/gtest.h>

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <string>
#include <vector>

#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class SondralIni : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        ::CopyFileA((BinDirectory() + "\\peers\\softest.exe").c_str(), folder.Program("softest.exe").c_str(), FALSE));
  }
  void TearDown() override { EndProgramsOfClass("Softest"); }

  SondralFolder folder;
};

// The named device is none the system lists (under Wine here, no device at all, or none of that name).
TEST_F(SondralIni, ADeviceNotConnectedRecordsNothingAndTheFileComesBackWhole) {
  const UINT devices = ::waveInGetNumDevs();
  for (UINT i = 0; i < devices; ++i) {
    WAVEINCAPSA caps{};
    ASSERT_EQ(::waveInGetDevCapsA(i, &caps, sizeof caps), static_cast<MMRESULT>(MMSYSERR_NOERROR));
    ASSERT_STRNE(caps.szPname, "Lab Microphone") << "the test's device name is taken";
  }
  SettingsRecord record = BarRecord();
  ASSERT_TRUE(SetPathField(record.spectraLabPath, folder.Program("softest.exe").c_str()));
  record.soundSource = 1;
  record.soundDevice = 1;  // byte 394: the first device, which the name overrides
  record.soundRateIndex = 5;
  record.samplingFrequency = 44100;
  ASSERT_TRUE(WriteBytes(folder.Program("Sondral.cfg"), FileImage(record)));
  const std::string before =
      "; written by hand\r\n"
      "[Owner]\r\n"
      "Name = Lab 3 ; bench\r\n"
      "[sound]\r\n"
      "device = Lab Microphone\r\n"
      "Gain=7\r\n"
      "DeviceNumber=2\r\n"
      "\r\n"
      "[Live]\n"
      "Sweep=500\n";
  ASSERT_TRUE(WriteBytes(folder.Program("Sondral.ini"), Bytes(before)));
  const std::vector<std::uint8_t> earlier{'R', 'I', 'F', 'F', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  ASSERT_TRUE(WriteBytes(folder.Temp("Sondral.wav"), earlier));

  SondralProcess sondral(folder);
  const HWND bar = sondral.WaitForBar();
  ASSERT_NE(bar, nullptr);
  ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
  const HWND box = WaitForWindowOf(sondral.Id(), "#32770", 20000);
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(MessageBoxText(box), "The sound input Lab Microphone is not connected.");
  ::PostMessageA(box, WM_CLOSE, 0, 0);
  EXPECT_EQ(ReadBytes(folder.Temp("Sondral.wav")), std::optional<std::vector<std::uint8_t>>(earlier));
  EXPECT_FALSE(FileExists(folder.Temp("Sondral.dat")));
  ASSERT_EQ(sondral.CloseAndWait(), std::optional<DWORD>(0));

  const std::string after = Text(ReadBytes(folder.Program("Sondral.ini")).value_or(std::vector<std::uint8_t>{}));
  EXPECT_EQ(after,
            "; written by hand\r\n"
            "[Owner]\r\n"
            "Name = Lab 3 ; bench\r\n"
            "[sound]\r\n"
            "Device=Lab Microphone\r\n"
            "Gain=7\r\n"
            "DeviceNumber=2\r\n"
            "\r\n"
            "[Live]\n"
            "Sweep=500\n"
            "SpectrumSize=4096\r\n"
            "Average=0\r\n"
            "[Trigger]\r\nMode=Auto\r\nSlope=Rising\r\nLevel=0\r\nPreTrigger=10\r\nHysteresis=1\r\nStartOnTrigger=0\r\n"
            "[Recording]\r\nUntilStopped=0\r\n");
  EXPECT_FALSE(FileExists(folder.Program("SondIni.new")));
  const std::optional<std::vector<std::uint8_t>> cfg = ReadBytes(folder.Program("Sondral.cfg"));
  ASSERT_TRUE(cfg && cfg->size() == settingsRecordSize);
  EXPECT_EQ((*cfg)[393], 1) << "the sound card";
  EXPECT_EQ((*cfg)[394], 1) << "byte 394 keeps its place while the device is not listed";
}

}  // namespace
}  // namespace sondral::e2e
