#pragma once
// Sondral.ini's text, read into IniSettings and written back with every line it does not know kept byte for byte.
// The form is Windows' INI: "[Section]" and "Key=Value" lines, section and key names compared without case, blanks
// around names and values ignored, a line starting with ';' a comment, CR LF, LF or CR ending a line. A value runs to
// the end of its line (Windows' own reader keeps a trailing "; ..." as part of the value too), and numbers take '.' as
// the decimal point whatever the system's locale. Of a key given twice within sections of its name, the first counts.
#include <string>
#include <string_view>

#include "settings/ini_settings.h"

namespace sondral {

// `text` without the blanks (spaces and tabs) the reader drops around section names, keys and values.
std::string_view TrimIniBlanks(std::string_view text);

// Every key the text does not give, or gives with a value that does not read or is out of range, keeps its
// default. Levels with more than one decimal are rounded to one, halves away from zero.
IniSettings ReadIni(std::string_view text);

// `previous` (the file as it was read; empty for none) with each known key set from `settings`: a key's line is
// rewritten as "Key=Value" with its own line ending, a key the text lacks goes after the last line of its section
// that is neither blank nor a comment, a section it lacks goes at the end; every other line stays as it was. New
// lines end with CR LF. With `settings.soundDevice` empty (nothing) every Device line is left out.
std::string WriteIni(std::string_view previous, const IniSettings& settings);

}  // namespace sondral
