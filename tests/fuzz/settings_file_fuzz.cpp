// Whatever bytes lie in Sondral.cfg and Sondral.bak (or either cannot be read): the load takes the first whole
// record, the bar ends in a valid state, and what the bar then saves loads back into the very same state.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "settings/settings_apply.h"
#include "settings/settings_file.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/menu_checks.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

void CheckValidState(const ProcessValues& values, const BarModel& bar) {
  for (const PathField* path :
       {&values.settings.spectraLabPath, &values.settings.tableCurvePath, &values.settings.peakFitPath}) {
    SONDRAL_FUZZ_CHECK(std::memchr(path->data(), '\0', path->size()) != nullptr);
  }
  SONDRAL_FUZZ_CHECK(CheckedCount(bar, {MenuItem::Port3BC, MenuItem::Port378, MenuItem::Port278}) == 1);
  SONDRAL_FUZZ_CHECK(CheckedCount(bar, {MenuItem::Bit16, MenuItem::Bit8, MenuItem::SoundCard}) == 1);
  SONDRAL_FUZZ_CHECK(CheckedCount(bar, {MenuItem::TableCurve, MenuItem::PeakFit}) == 1);
  int modes = 0;
  for (AnalysisMode mode :
       {AnalysisMode::Visual, AnalysisMode::Spectral, AnalysisMode::Functional, AnalysisMode::SpectralFunctional}) {
    modes += bar.ModeChecked(mode) ? 1 : 0;
  }
  SONDRAL_FUZZ_CHECK(modes <= 1);  // none when the record checked none
  SONDRAL_FUZZ_CHECK(values.ports.basePort == 0x378 || values.ports.basePort == 0x278 ||
                     values.ports.basePort == 0x3BC);
  const Source source = bar.ChosenSource();
  SONDRAL_FUZZ_CHECK(source.IsSoundCard() == bar.MenuChecked(MenuItem::SoundCard));
  SONDRAL_FUZZ_CHECK(source.bitsPerSample == (bar.MenuChecked(MenuItem::Bit8) ? 8 : 16));
  SONDRAL_FUZZ_CHECK(!source.IsSoundCard() || SoundRateHz(SoundRateIndexOf(source.rateHz)) == source.rateHz);
  SONDRAL_FUZZ_CHECK(values.sampleSize >= 1 && values.sampleSize <= maxSampleSize);
  SONDRAL_FUZZ_CHECK(values.averaging >= 1 && values.averaging <= maxAveraging);
  SONDRAL_FUZZ_CHECK(values.samplingFrequency >= 1 && values.samplingFrequency <= maxSamplingFrequency);
  SONDRAL_FUZZ_CHECK(values.horizontalLayout == 0 || values.horizontalLayout == 1);
}

// Start-up as the program does it, then the record the program would save at exit.
SettingsRecord StartAndGather(FileSystem& disk, const Paths& paths, LoadedSettings* loadedOut = nullptr) {
  ProcessValues values;
  values.paths = paths;
  testing::RecordingMessageBoxes messages;
  BarModel bar(values, messages);
  const LoadedSettings loaded = LoadSettings(disk, paths);
  if (loadedOut) *loadedOut = loaded;
  ApplyLoadedSettings(loaded.record, {values.samplingFrequency, values.sampleSize, values.averaging}, values.settings,
                      values.horizontalLayout, bar);
  CheckValidState(values, bar);
  SettingsRecord record = values.settings;
  FillRecord(bar, values.horizontalLayout, record);
  return record;
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  const Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  const std::string cfg = PathText(paths.cfgPath), bak = PathText(paths.bakPath);
  const std::uint8_t shape = input.Byte();
  testing::FakeFileSystem disk;
  // A file is a length (two bytes, so a whole record is reachable) and that many bytes.
  const auto file = [&input] { return input.Take(input.U16() % 1024); };
  if (shape & 1) disk.Put(cfg, file());
  if (shape & 2) disk.Put(bak, file());
  if (shape & 4) disk.unreadable.insert(cfg);
  if (shape & 8) disk.unreadable.insert(bak);
  const auto whole = [&](const std::string& path) {
    return disk.files.contains(path) && !disk.unreadable.contains(path) &&
           disk.files[path].size() == settingsRecordSize;
  };
  const SettingsSource expected = whole(cfg)   ? SettingsSource::Config
                                  : whole(bak) ? SettingsSource::Backup
                                               : SettingsSource::Defaults;

  LoadedSettings loaded;
  const SettingsRecord gathered = StartAndGather(disk, paths, &loaded);
  SONDRAL_FUZZ_CHECK(loaded.source == expected);
  SONDRAL_FUZZ_CHECK(loaded.record.has_value() == (expected != SettingsSource::Defaults));

  // Saved and loaded again, the state is settled: the next exit saves the same bytes.
  testing::FakeFileSystem next;
  testing::RecordingMessageBoxes messages;
  SONDRAL_FUZZ_CHECK(SaveSettings(next, paths, gathered, messages));
  SONDRAL_FUZZ_CHECK(messages.shown.empty());
  const SettingsRecord again = StartAndGather(next, paths);
  SONDRAL_FUZZ_CHECK(ToImage(again) == ToImage(gathered));
  return 0;
}
