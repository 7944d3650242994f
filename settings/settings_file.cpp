#include "settings/settings_file.h"

#include <string>

#include "platform/file_rotation.h"
#include "settings/settings_messages.h"

namespace sondral {
namespace {

std::optional<SettingsRecord> ReadRecord(FileSystem& files, const PathField& path) {
  std::optional<FileHead> head = files.ReadHead(PathText(path), settingsRecordSize);
  if (!head || head->size != settingsRecordSize) return std::nullopt;
  return FromImage(head->bytes);
}

// Moves the new record into place, keeping the previous configuration as the backup.
RotationOutcome PutRecordInPlace(FileSystem& files, const Paths& paths) {
  const Generations names{PathText(paths.cfgNewPath), PathText(paths.cfgPath), PathText(paths.bakPath),
                          PathText(paths.bakOldPath)};
  return RotateIntoPlace(files, names, WhenNoCurrent::KeepPrevious);
}

}  // namespace

LoadedSettings LoadSettings(FileSystem& files, const Paths& paths) {
  if (!paths.configPathsValid) return {};
  if (std::optional<SettingsRecord> record = ReadRecord(files, paths.cfgPath)) {
    return {SettingsSource::Config, record};
  }
  // A damaged or missing Sondral.cfg: the backup is the last good configuration.
  if (std::optional<SettingsRecord> record = ReadRecord(files, paths.bakPath)) {
    return {SettingsSource::Backup, record};
  }
  return {};
}

bool SaveSettings(FileSystem& files, const Paths& paths, const SettingsRecord& record, MessageBoxes& messages) {
  if (!paths.configPathsValid) return false;  // the user was told at start-up
  const std::string cfgNew = PathText(paths.cfgNewPath);
  const RecordImage image = ToImage(record);
  RotationOutcome outcome{RotationResult::FreshNotPlaced, {}};
  if (files.WriteWholeFile(cfgNew, image)) outcome = PutRecordInPlace(files, paths);
  if (outcome.result == RotationResult::Done) return true;
  files.Remove(cfgNew);
  messages.Show(WithWhatWasLeft(errorSavingConfiguration, outcome.notRestored));
  return false;
}

}  // namespace sondral
