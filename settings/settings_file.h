#pragma once
// Reading and writing Sondral.cfg with one generation of backup in Sondral.bak, and Sondral.ini beside it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_rotation.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "settings/ini_settings.h"
#include "settings/paths.h"
#include "settings/settings_record.h"

namespace sondral {

enum class SettingsSource { Defaults, Config, Backup };

struct LoadedSettings {
  SettingsSource source = SettingsSource::Defaults;
  std::optional<SettingsRecord> record;  // empty with Defaults
  IniSettings ini;                       // Sondral.ini's values, each key's default where the file gives none
  std::string iniText;                   // Sondral.ini as read (empty without one), kept for the next save
};

// A Sondral.ini longer than this is not read: its keys keep their defaults, and a save replaces it.
inline constexpr std::size_t maxIniBytes = 1 << 20;

// Sondral.cfg when it is a whole record, else Sondral.bak when that is one, else nothing; and Sondral.ini.
LoadedSettings LoadSettings(FileSystem& files, const Paths& paths);

// Writes the record so that Sondral.cfg holds it and Sondral.bak the previous Sondral.cfg (when there was one).
// Any failure shows "Error Saving Configuration !" and leaves both files as they were; when a failure's undo
// failed too, the message goes on to say where each file was left. A leftover Sondral.old that cannot be removed
// (read-only, or a folder) does not stop a save.
[[nodiscard]] bool SaveSettings(FileSystem& files, const Paths& paths, const SettingsRecord& record,
                                MessageBoxes& messages);

// Writes Sondral.ini whole: `iniText` (as read at start-up) with its known keys set from `ini` (WriteIni), put in
// place of the previous file only once it is completely written, so it is never half written. On failure the
// previous file stays (unless the outcome says where an undo left it), and nothing is shown.
[[nodiscard]] RotationOutcome SaveIni(FileSystem& files, const Paths& paths, std::string_view iniText,
                                      const IniSettings& ini);

// What a close or a log-off writes: the record (SaveSettings), then Sondral.ini. A failure of the ini alone shows
// "Error Saving Configuration !" (with where its files were left when an undo failed); one message at most.
[[nodiscard]] bool SaveSettingsFiles(FileSystem& files, const Paths& paths, const SettingsRecord& record,
                                     std::string_view iniText, const IniSettings& ini, MessageBoxes& messages);

}  // namespace sondral
