#pragma once
// Letting the user point the program at another executable of an outside program with the open-file dialog.
#include "analysis/outside_world.h"
#include "settings/settings_record.h"

namespace sondral {

enum class ProgramSearch { SpectraLab, TableCurve, PeakFit };

struct SearchProfile {
  OpenFileRequest dialog;
  PathField SettingsRecord::*field;
};

const SearchProfile& ProfileOf(ProgramSearch search);

// Shows the dialog with the search's values; an existing chosen file becomes the search's path field. A path too
// long for the field is kept in its short form when that fits, else the old path stays and the user is told.
void LocateProgram(ProgramSearch search, OutsideWorld& world, SettingsRecord& settings);

}  // namespace sondral
