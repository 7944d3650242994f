#pragma once
// Quick Look's ways out into a report: the right-click menu's export entries, and the names and types its save
// dialogs offer. The entries come right before "Open..." in both plots' menus, in this order: "Copy Picture",
// "Save Picture As...", "Copy Data", "Copy Spectrum", "Save As...".
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/menu_entry.h"
#include "platform/save_file_dialog.h"

namespace sondral {

struct ExportActions {
  std::function<void()> copyPicture;
  std::function<void()> savePicture;
  std::function<void()> copyData;
  std::function<void()> copySpectrum;
  std::function<void()> saveSample;
};

// Appends the export entries, behind a separator when there are entries before them. "Copy Spectrum" is greyed
// until the spectrum is there (`spectrumShown`).
void AppendExportEntries(std::vector<MenuEntry>& entries, const ExportActions& actions, bool spectrumShown);

enum class PictureType { Png, Bmp, Emf };

// "Save Picture As...": PNG first. `shownPath` names the sample shown; the picture is proposed under its name.
[[nodiscard]] SaveFileRequest PictureSaveRequest(const std::string& shownPath);
// What the chosen file is to hold, and its full name: an extension the dialog's types know (.png, .bmp, .emf, in
// any case) says the type; without one the type chosen in the list does, and its extension is added.
struct PictureTarget {
  std::string path;
  PictureType type = PictureType::Png;
};
[[nodiscard]] PictureTarget PictureTargetOf(const SavePick& pick);

// "Copy Data" or "Copy Spectrum" of more rows than a spreadsheet takes: "The shown range holds 2000000 samples,
// more rows than a spreadsheet takes (1,048,575): nothing was copied. Zoom in first." (`what`: "samples" or
// "frequencies"); for samples it adds " Save As... keeps any length.".
[[nodiscard]] std::string TooManyRowsText(std::size_t rows, const char* what);

// "Save As..." of the shown stretch: a WAV file, proposed as the shown file's name with " part" added when only a
// part of it is shown, or as "Untitled.wav" for a sample that has no file.
[[nodiscard]] SaveFileRequest SampleSaveRequest(const std::string& shownPath, bool wholeShown);

}  // namespace sondral
