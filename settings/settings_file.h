#pragma once
// Reading and writing Sondral.cfg with one generation of backup in Sondral.bak.
#include <optional>

#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "settings/paths.h"
#include "settings/settings_record.h"

namespace sondral {

enum class SettingsSource { Defaults, Config, Backup };

struct LoadedSettings {
  SettingsSource source = SettingsSource::Defaults;
  std::optional<SettingsRecord> record;  // empty with Defaults
};

// Sondral.cfg when it is a whole record, else Sondral.bak when that is one, else nothing.
LoadedSettings LoadSettings(FileSystem& files, const Paths& paths);

// Writes the record so that Sondral.cfg holds it and Sondral.bak the previous Sondral.cfg (when there was one).
// Any failure shows "Error Saving Configuration !" and leaves both files as they were; when a failure's undo
// failed too, the message goes on to say where each file was left. A leftover Sondral.old that cannot be removed
// (read-only, or a folder) does not stop a save.
[[nodiscard]] bool SaveSettings(FileSystem& files, const Paths& paths, const SettingsRecord& record,
                                MessageBoxes& messages);

}  // namespace sondral
