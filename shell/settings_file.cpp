#include "shell/settings_file.h"

#include <string>

#include "shell/messages.h"

namespace sondral {
namespace {

std::optional<SettingsRecord> ReadRecord(FileSystem& files, const PathField& path) {
  std::optional<FileHead> head = files.ReadHead(PathText(path), settingsRecordSize);
  if (!head || head->size != settingsRecordSize) return std::nullopt;
  return FromImage(head->bytes);
}

// Moves the new record into place, keeping the previous configuration as the backup.
// Each step that fails undoes the ones before it, so the user never has fewer good files.
bool RotateIntoPlace(FileSystem& files, const Paths& paths) {
  const std::string cfg = PathText(paths.cfgPath);
  const std::string bak = PathText(paths.bakPath);
  const std::string cfgNew = PathText(paths.cfgNewPath);
  const std::string bakOld = PathText(paths.bakOldPath);

  if (!files.Exists(cfg)) return files.Rename(cfgNew, cfg);

  files.Remove(bakOld);  // a leftover of an interrupted save
  const bool hadBackup = files.Exists(bak);
  if (hadBackup && !files.Rename(bak, bakOld)) return false;
  if (!files.Rename(cfg, bak)) {
    if (hadBackup) (void)files.Rename(bakOld, bak);
    return false;
  }
  if (!files.Rename(cfgNew, cfg)) {
    (void)files.Rename(bak, cfg);
    if (hadBackup) (void)files.Rename(bakOld, bak);
    return false;
  }
  if (hadBackup) files.Remove(bakOld);
  return true;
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
  if (!files.WriteWholeFile(cfgNew, image) || !RotateIntoPlace(files, paths)) {
    files.Remove(cfgNew);
    messages.Show(errorSavingConfiguration);
    return false;
  }
  return true;
}

}  // namespace sondral
