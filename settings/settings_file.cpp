/*
 * Loads and saves the settings files: the record from Sondral.cfg or, failing that, Sondral.bak,
 * and Sondral.ini's keys beside it. Every save first writes a fresh file whole, and only then does
 * WriteAndPlace move it into place; WriteAndPlace removes the fresh file whenever placing did not
 * finish. The record is placed by rotating four names (fresh, current, backup, old backup), while
 * the ini replaces the current file and keeps the previous one aside. Every public function
 * returns at once when the configuration paths are invalid. SaveSettingsFiles saves the record
 * before the ini and shows at most one message.
 */
#include "settings/settings_file.h"

#include <functional>
#include <span>
#include <string>

#include "settings/ini_text.h"
#include "settings/settings_messages.h"

namespace sondral {
namespace {

std::optional<SettingsRecord> ReadRecord(FileSystem& files, const PathField& path) {
  std::optional<FileHead> head = files.ReadHead(PathText(path), settingsRecordSize);
  // A missing file, or one whose reported size is not exactly 424 bytes, gives no record, so
  // LoadSettings falls through to the backup.
  if (!head || head->size != settingsRecordSize) return std::nullopt;
  return FromImage(head->bytes);
}

// Moves the new record into place, keeping the previous configuration as the backup.
RotationOutcome PutRecordInPlace(FileSystem& files, const Paths& paths) {
  // The names go in the order fresh file, Sondral.cfg, Sondral.bak, old backup.
  const Generations names{PathText(paths.cfgNewPath), PathText(paths.cfgPath), PathText(paths.bakPath),
                          PathText(paths.bakOldPath)};
  return RotateIntoPlace(files, names, WhenNoCurrent::KeepPrevious);
}

// Writes `bytes` whole to `fresh`, then `place` moves it into place; a fresh file that was not placed is removed,
// so the next save starts clean.
RotationOutcome WriteAndPlace(FileSystem& files, const std::string& fresh, std::span<const std::uint8_t> bytes,
                              const std::function<RotationOutcome()>& place) {
  // Starting at FreshNotPlaced makes a failed write report the same result as a failed placing, so
  // both paths remove the fresh file below.
  RotationOutcome outcome{RotationResult::FreshNotPlaced, {}};
  if (files.WriteWholeFile(fresh, bytes)) outcome = place();
  // Any result other than Done removes the fresh file, including one whose write stopped partway.
  if (outcome.result != RotationResult::Done) files.Remove(fresh);
  return outcome;
}

void LoadIni(FileSystem& files, const Paths& paths, LoadedSettings& loaded) {
  const std::optional<FileHead> head = files.ReadHead(PathText(paths.iniPath), maxIniBytes);
  // A file larger than maxIniBytes is not read: iniText stays empty and every key keeps its
  // default.
  if (!head || head->size > maxIniBytes) return;
  // The raw text is kept so that the next save can set the known keys within the file as it was
  // read.
  loaded.iniText.assign(head->bytes.begin(), head->bytes.end());
  loaded.ini = ReadIni(loaded.iniText);
}

}  // namespace

LoadedSettings LoadSettings(FileSystem& files, const Paths& paths) {
  LoadedSettings loaded;
  // With invalid paths, neither file is read: the source stays Defaults and the record stays
  // empty.
  if (!paths.configPathsValid) return loaded;
  // The ini is read first and independently of the record, so its presence has no effect on which
  // record is chosen.
  LoadIni(files, paths, loaded);
  if (std::optional<SettingsRecord> record = ReadRecord(files, paths.cfgPath)) {
    loaded.source = SettingsSource::Config;
    loaded.record = record;
  } else if (std::optional<SettingsRecord> backup = ReadRecord(files, paths.bakPath)) {
    // A damaged or missing Sondral.cfg: the backup is the last good configuration.
    loaded.source = SettingsSource::Backup;
    loaded.record = backup;
  }
  return loaded;
}

bool SaveSettings(FileSystem& files, const Paths& paths, const SettingsRecord& record, MessageBoxes& messages) {
  if (!paths.configPathsValid) return false;  // the user was told at start-up
  const RecordImage image = ToImage(record);
  const RotationOutcome outcome =
      WriteAndPlace(files, PathText(paths.cfgNewPath), image, [&] { return PutRecordInPlace(files, paths); });
  if (outcome.result == RotationResult::Done) return true;
  // WithWhatWasLeft adds to the message where the files were left when an undo also failed.
  messages.Show(WithWhatWasLeft(errorSavingConfiguration, outcome.notRestored));
  return false;
}

RotationOutcome SaveIni(FileSystem& files, const Paths& paths, std::string_view iniText, const IniSettings& ini) {
  if (!paths.configPathsValid) return {RotationResult::FreshNotPlaced, {}};
  const std::string fresh = PathText(paths.iniNewPath);
  const std::string text = WriteIni(iniText, ini);
  // The string's characters are viewed as bytes without a copy; `text` lives until the return, so
  // the span stays valid through the write.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return WriteAndPlace(files, fresh, bytes,
                       [&] { return ReplaceFile(files, fresh, PathText(paths.iniPath), PathText(paths.iniOldPath)); });
}

bool SaveSettingsFiles(FileSystem& files, const Paths& paths, const SettingsRecord& record, std::string_view iniText,
                       const IniSettings& ini, MessageBoxes& messages) {
  if (!paths.configPathsValid) return false;  // the user was told at start-up
  // The record is saved first, and a failure there has already shown its own message.
  const bool recordSaved = SaveSettings(files, paths, record, messages);
  const RotationOutcome iniOutcome = SaveIni(files, paths, iniText, ini);
  if (iniOutcome.result == RotationResult::Done) return recordSaved;
  // The ini failure is reported only when the record succeeded, so the user sees one message;
  // either failure makes the result false.
  if (recordSaved) messages.Show(WithWhatWasLeft(errorSavingConfiguration, iniOutcome.notRestored));
  return false;
}

}  // namespace sondral
