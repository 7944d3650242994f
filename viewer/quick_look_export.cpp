/*
 * Builds Quick Look's export menu entries, along with the requests for and answers from its save
 * dialogs. PictureSaveRequest proposes a PNG, PictureTargetOf turns the user's pick into a path
 * and picture type, and SampleSaveRequest proposes a WAV. The picture filter and pictureExtensions
 * must list the types in the same order, so that the dialog's filter index picks the right one.
 */
#include "viewer/quick_look_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "viewer/quick_look_texts.h"

namespace sondral {
namespace {

constexpr char pictureFilter[] = "PNG picture (*.png)|*.png|Bitmap (*.bmp)|*.bmp|Enhanced metafile (*.emf)|*.emf";
constexpr char sampleFilter[] = "Sound files (*.wav)|*.wav";

struct PictureExtension {
  const char* extension;  // without its dot, lower case
  PictureType type;
};
// In the filter's order: the list's type n is entry n - 1.
constexpr std::array<PictureExtension, 3> pictureExtensions{
    {{"png", PictureType::Png}, {"bmp", PictureType::Bmp}, {"emf", PictureType::Emf}}};

// The callback is copied so each entry holds its own, while the strings are moved in.
MenuEntry Item(std::string name, std::string caption, const std::function<void()>& onClick, bool enabled = true) {
  MenuEntry item;
  item.name = std::move(name);
  item.caption = std::move(caption);
  item.onClick = onClick;
  item.enabled = enabled;
  return item;
}

// The path without the extension of its file name.
std::string WithoutExtension(const std::string& path) {
  // A dot counts only when it follows the last slash or backslash, so C:\a.b\c keeps its whole
  // path.
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string LowerExtension(const std::string& path) {
  const std::string stem = WithoutExtension(path);
  // Everything after the dot that the stem dropped, or empty when there was none; "pic.PNG" gives
  // "png".
  std::string extension = stem.size() < path.size() ? path.substr(stem.size() + 1) : std::string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

void AppendExportEntries(std::vector<MenuEntry>& entries, const ExportActions& actions, bool spectrumShown) {
  if (!entries.empty()) entries.push_back(MenuEntry{.name = "exportSeparator"});
  entries.push_back(Item("copyPicture", "Copy Picture", actions.copyPicture));
  entries.push_back(Item("savePicture", "Save Picture As...", actions.savePicture));
  entries.push_back(Item("copyData", "Copy Data", actions.copyData));
  entries.push_back(Item("copySpectrum", "Copy Spectrum", actions.copySpectrum, spectrumShown));
  entries.push_back(Item("saveSample", "Save As...", actions.saveSample));
}

SaveFileRequest PictureSaveRequest(const std::string& shownPath) {
  const std::string name = FileNameOf(shownPath);
  // A shown name of "take.wav" proposes "take.png"; an empty name proposes "Untitled.png".
  return {.fileName = (name.empty() ? std::string("Untitled") : WithoutExtension(name)) + ".png",
          .filter = pictureFilter,
          .filterIndex = 1,
          .extension = "png",
          .title = "Save Picture As"};
}

PictureTarget PictureTargetOf(const SavePick& pick) {
  const std::string extension = LowerExtension(pick.path);
  for (const PictureExtension& known : pictureExtensions) {
    // A known extension, in any case, wins over the list's choice and keeps the path exactly as
    // typed.
    if (extension == known.extension) return {pick.path, known.type};
  }
  // A filter index outside 1..3 falls back to PNG; e.g. "shot" with index 2 becomes "shot.bmp".
  const std::size_t index =
      pick.filterIndex >= 1 && pick.filterIndex <= pictureExtensions.size() ? pick.filterIndex : 1;
  const PictureExtension& chosen = pictureExtensions[index - 1];
  // An unknown extension stays and the chosen one is added after it: "a.txt" with PNG chosen
  // becomes "a.txt.png".
  return {pick.path + "." + chosen.extension, chosen.type};
}

std::string TooManyRowsText(std::size_t rows, const char* what) {
  const std::string kind = what;
  return "The shown range holds " + std::to_string(rows) + " " + kind +
         ", more rows than a spreadsheet takes (1,048,575): nothing was copied. Zoom in first." +
         (kind == "samples" ? " Save As... keeps any length." : "");
}

SaveFileRequest SampleSaveRequest(const std::string& shownPath, bool wholeShown) {
  const std::string name = FileNameOf(shownPath);
  // Showing only part of "take.wav" proposes "take part.wav".
  const std::string proposed =
      name.empty() ? std::string("Untitled.wav") : WithoutExtension(name) + (wholeShown ? "" : " part") + ".wav";
  return {.fileName = proposed, .filter = sampleFilter, .filterIndex = 1, .extension = "wav", .title = "Save As"};
}

}  // namespace sondral
