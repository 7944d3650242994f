// Sondral.ini on disk: read once with the record, written whole beside it, never half written, with what it does
// not know kept.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_file.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using testing::RecordingMessageBoxes;

constexpr char cfgPath[] = "C:\\Lab\\Sondral.cfg";
constexpr char ini[] = "C:\\Lab\\Sondral.ini";

std::vector<std::uint8_t> IniBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The bare \n line ends, the [Owner] section and the Gain key let the save tests see that text the
// settings do not know survives untouched.
const std::string earlierIni = "[Owner]\nName=Lab 3\n[Sound]\nDevice=Microphone\nGain=7\n";

class IniFile : public ::testing::Test {
 protected:
  // Both settings files are placed in the folder of the executable given here, C:\Lab.
  Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  FakeFileSystem disk;
  RecordingMessageBoxes messages;

  // The settings to save: only the sound device and its number are set.
  IniSettings Chosen() {
    IniSettings settings;
    settings.soundDevice = "Line In";
    settings.soundDeviceNumber = 2;
    return settings;
  }
  bool Save(const std::string& iniText, const IniSettings& settings) {
    return SaveSettingsFiles(disk, paths, InitialSettingsRecord(), iniText, settings, messages);
  }
};

TEST_F(IniFile, IsReadWithTheRecordAndKeptAsItWasRead) {
  disk.Put(ini, IniBytes(earlierIni));
  // With no record on disk the source stays Defaults, yet the ini is still parsed, and its raw
  // text is kept for a later save to rewrite around.
  const LoadedSettings loaded = LoadSettings(disk, paths);
  EXPECT_EQ(loaded.source, SettingsSource::Defaults) << "no record: Sondral.ini alone changes nothing there";
  EXPECT_EQ(loaded.ini.soundDevice, std::optional<std::string>("Microphone"));
  EXPECT_EQ(loaded.iniText, earlierIni);
}

TEST_F(IniFile, MissingUnreadableOrTooLongGivesEveryDefault) {
  const struct {
    const char* name;
    std::function<void(FakeFileSystem&)> prepare;
  } cases[] = {
      {"missing", [](FakeFileSystem&) {}},
      {"unreadable",
       [](FakeFileSystem& d) {
         d.Put(ini, IniBytes(earlierIni));
         d.unreadable.insert(ini);
       }},
      {"longer than maxIniBytes",
       [](FakeFileSystem& d) { d.Put(ini, IniBytes(earlierIni + std::string(maxIniBytes, ';'))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem fresh;
    c.prepare(fresh);
    const LoadedSettings loaded = LoadSettings(fresh, paths);
    EXPECT_EQ(loaded.ini, IniSettings{});
    EXPECT_EQ(loaded.iniText, "");
  }
}

TEST_F(IniFile, IsWrittenWholeWithTheRecordKeepingWhatItDoesNotKnow) {
  disk.Put(ini, IniBytes(earlierIni));
  ASSERT_TRUE(Save(earlierIni, Chosen()));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(disk.files[cfgPath].size(), settingsRecordSize);
  // The old lines keep their \n ends and order, and Device is replaced in place. DeviceNumber is
  // added at the end of [Sound], and the sections the old text lacked follow with their values,
  // all ending in \r\n.
  EXPECT_EQ(disk.files[ini], IniBytes("[Owner]\nName=Lab 3\n[Sound]\nDevice=Line In\nGain=7\nDeviceNumber=2\r\n"
                                      "[Live]\r\nSweep=20\r\nSpectrumSize=4096\r\nAverage=0\r\n"
                                      "[Trigger]\r\nMode=Auto\r\nSlope=Rising\r\nLevel=0\r\nPreTrigger=10\r\n"
                                      "Hysteresis=1\r\nStartOnTrigger=0\r\n[Recording]\r\nUntilStopped=0\r\n"));
  EXPECT_EQ(disk.files.size(), 2u) << "no temporary file is left behind";
  const LoadedSettings loaded = LoadSettings(disk, paths);
  // Reading back gives exactly the chosen settings, so the added values parse back as IniSettings
  // defaults.
  EXPECT_EQ(loaded.ini, Chosen());
}

TEST_F(IniFile, AFailedWriteLeavesThePreviousFileWholeAndSaysSoOnce) {
  const struct {
    const char* name;
    std::function<void(FakeFileSystem&)> inject;
    std::vector<std::string> shown;
  } cases[] = {
      {"cannot create",
       [](FakeFileSystem& d) { d.failCreate.insert("C:\\Lab\\SondIni.new"); },
       {"Error Saving Configuration !"}},
      {"disk full after the record and 100 bytes",
       [](FakeFileSystem& d) { d.bytesUntilDiskFull = settingsRecordSize + 100; },
       {"Error Saving Configuration !"}},
      {"the previous file cannot be moved aside",
       [](FakeFileSystem& d) { d.failRenameFrom.insert(ini); },
       {"Error Saving Configuration !"}},
      {"the new file cannot take its place",
       [](FakeFileSystem& d) { d.failRenameFrom.insert("C:\\Lab\\SondIni.new"); },
       {"Error Saving Configuration !"}},
      {"the record fails too: one message",
       [](FakeFileSystem& d) { d.bytesUntilDiskFull = 0; },
       {"Error Saving Configuration !"}},
  };
  // Each case runs on a fresh disk holding earlierIni. The save works through SondIni.new and
  // SondIni.old beside it, and neither may remain whichever step fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem fresh;
    fresh.Put(ini, IniBytes(earlierIni));
    c.inject(fresh);
    RecordingMessageBoxes shown;
    // A failed save shows exactly one message, even when the record fails before the ini
    // (bytesUntilDiskFull = 0).
    EXPECT_FALSE(SaveSettingsFiles(fresh, paths, InitialSettingsRecord(), earlierIni, Chosen(), shown));
    EXPECT_EQ(shown.shown, c.shown);
    EXPECT_EQ(fresh.files[ini], IniBytes(earlierIni));
    EXPECT_FALSE(fresh.files.contains("C:\\Lab\\SondIni.new")) << "no half-written file is left behind";
    EXPECT_FALSE(fresh.files.contains("C:\\Lab\\SondIni.old"));
  }
}

TEST_F(IniFile, IsNeitherReadNorWrittenWhenTheProgramsFolderIsTooLong) {
  // A 200-character folder makes the paths too long, so configPathsValid is false, and the save
  // neither touches the disk nor shows a message.
  paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\" + std::string(200, 'x') + "\\Sondral.exe", nullptr);
  ASSERT_FALSE(paths.configPathsValid);
  EXPECT_FALSE(Save("", Chosen()));
  EXPECT_TRUE(disk.files.empty());
  EXPECT_TRUE(messages.shown.empty()) << "the user was told at start-up";
}

}  // namespace
}  // namespace sondral
