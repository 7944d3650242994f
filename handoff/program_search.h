#pragma once
// Letting the user point the program at another executable of an outside program with the open-file dialog.
#include "handoff/outside_world.h"
#include "settings/settings_record.h"

namespace sondral {

enum class ProgramSearch { SpectraLab, TableCurve, PeakFit };

// Shows the dialog with the search's values; an existing chosen file becomes `programPath` (the settings record's
// field of that program). A path too long for the field is kept in its short form when that fits, else the old
// path stays and the user is told.
void LocateProgram(ProgramSearch search, OutsideWorld& world, PathField& programPath);

}  // namespace sondral
