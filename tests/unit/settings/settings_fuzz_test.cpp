// Whatever bytes lie in Sondral.cfg and Sondral.bak, the program starts in a valid state.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "settings/settings_apply.h"
#include "settings/settings_file.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/menu_checks.h"
#include "tests/fakes/recording_message_boxes.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

// Checks the rules every loaded state must keep, whatever the files held. An ASSERT that fails
// here returns from this helper only, so the test records the failure and goes on to the next
// round.
void ExpectValidState(const ProcessValues& values, const BarModel& bar) {
  for (const PathField* path :
       {&values.settings.spectraLabPath, &values.settings.tableCurvePath, &values.settings.peakFitPath}) {
    // A length below pathFieldSize proves the terminator lies inside the field, so no path runs
    // past its slot.
    ASSERT_LT(std::strlen(PathText(*path)), pathFieldSize);
  }
  // Each of the three radio groups must end with exactly one item checked, even when the record
  // checked none or several of them.
  ASSERT_EQ(CheckedCount(bar, {MenuItem::Port3BC, MenuItem::Port378, MenuItem::Port278}), 1);
  ASSERT_EQ(CheckedCount(bar, {MenuItem::Bit16, MenuItem::Bit8, MenuItem::SoundCard}), 1);
  ASSERT_EQ(CheckedCount(bar, {MenuItem::TableCurve, MenuItem::PeakFit}), 1);
  int modes = 0;
  for (AnalysisMode mode :
       {AnalysisMode::Visual, AnalysisMode::Spectral, AnalysisMode::Functional, AnalysisMode::SpectralFunctional}) {
    modes += bar.ModeChecked(mode) ? 1 : 0;
  }
  ASSERT_LE(modes, 1);  // none when the record checked none
  ASSERT_TRUE(values.ports.basePort == 0x378 || values.ports.basePort == 0x278 || values.ports.basePort == 0x3BC);
  const Source source = bar.ChosenSource();
  ASSERT_EQ(source.IsSoundCard(), bar.MenuChecked(MenuItem::SoundCard));
  // The sound card counts as 16-bit here, because only a checked Bit8 gives 8 bits.
  ASSERT_EQ(source.bitsPerSample, bar.MenuChecked(MenuItem::Bit8) ? 8 : 16);
  if (source.IsSoundCard()) {
    // Mapping the rate to its list index and back returns the same value only for a rate that is
    // in the list.
    ASSERT_EQ(SoundRateHz(SoundRateIndexOf(source.rateHz)), source.rateHz) << "one of the list";
  }
  ASSERT_GE(values.sampleSize, 1);
  ASSERT_LE(values.sampleSize, maxSampleSize);
  ASSERT_GE(values.averaging, 1);
  ASSERT_LE(values.averaging, maxAveraging);
  ASSERT_GE(values.samplingFrequency, 1);
  ASSERT_LE(values.samplingFrequency, maxSamplingFrequency);
  ASSERT_TRUE(values.horizontalLayout == 0 || values.horizontalLayout == 1);
}

// Picks one of four shapes with equal odds. Case 1 starts from a parseable record; the others are
// noise, fewer bytes than a record, or more bytes than a record with all of them zero.
std::vector<std::uint8_t> RandomFile(std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> shape(0, 3);
  std::vector<std::uint8_t> bytes;
  switch (shape(random)) {
    case 0:  // a whole record of noise
      bytes.resize(settingsRecordSize);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
      break;
    case 1: {  // a good record with a few bytes flipped
      const RecordImage image = ToImage(InitialSettingsRecord());
      bytes.assign(image.begin(), image.end());
      // The index runs from 168 to 423, so the flips hit the tail of the second path, the whole
      // third path and the numeric fields. The same byte may be drawn twice and flip back to its
      // value.
      for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(byte(random)) + 168] ^= 0xFF;
      break;
    }
    case 2: {  // truncated
      bytes.resize(std::uniform_int_distribution<std::size_t>(0, settingsRecordSize - 1)(random));
      for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
      break;
    }
    default:  // too long
      // The size runs from one to 256 bytes over a whole record, and resize leaves every byte
      // zero.
      bytes.resize(settingsRecordSize + 1 + static_cast<std::size_t>(byte(random)));
      break;
  }
  return bytes;
}

TEST(SettingsFuzz, AnyFileContentLoadsIntoAValidState) {
  // The fixed seed makes every run draw the same 3000 files, so the round number a failure reports
  // can be replayed.
  std::mt19937 random(20261212);
  const Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    testing::FakeFileSystem disk;
    // The config file is written in about three rounds of four and the backup in about one of two,
    // drawn apart. Some rounds therefore have neither file, some one of them and some both.
    if (random() % 4 != 0) disk.Put(PathText(paths.cfgPath), RandomFile(random));
    if (random() % 2 != 0) disk.Put(PathText(paths.bakPath), RandomFile(random));
    ProcessValues values;
    values.paths = paths;
    testing::RecordingMessageBoxes messages;
    BarModel bar(values, messages);
    const LoadedSettings loaded = LoadSettings(disk, paths);
    // The load writes the record into the three numeric values, the stored settings, the layout
    // flag and the bar, which are the parts ExpectValidState then checks.
    ApplyLoadedSettings(loaded.record, {values.samplingFrequency, values.sampleSize, values.averaging}, values.settings,
                        values.horizontalLayout, bar);
    ExpectValidState(values, bar);
  }
}

}  // namespace
}  // namespace sondral
