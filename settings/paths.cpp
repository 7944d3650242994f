/*
 * Builds the start-up file paths from the temporary directory and from the executable's directory.
 * Each directory is used as given when every name made from it fits a path field; otherwise its
 * short form is used when that fits, and otherwise the group is left unset. BuildPaths fills the
 * sample group and then the config group independently. Each group's valid flag ends true only
 * when every SetPathField of that group succeeds.
 */
#include "settings/paths.h"

namespace sondral {
namespace {

struct SampleNames {
  std::string wav, oldWav, dat, openCommand;
};

SampleNames SampleNamesIn(const std::string& directory) {
  // The open command adds twelve characters around the wav name, so it is the longest of the four
  // and decides whether a directory fits.
  return {directory + "Sondral.wav", directory + "SondralOld.wav", directory + "Sondral.dat",
          "[File Open " + directory + "Sondral.wav]"};
}

// A name exactly pathFieldSize characters long is refused.
bool Fits(const std::string& text) { return text.size() < pathFieldSize; }

bool AllFit(const SampleNames& names) {
  return Fits(names.wav) && Fits(names.oldWav) && Fits(names.dat) && Fits(names.openCommand);
}

// The directory as given when every name fits, else its short form when that makes them fit.
std::optional<std::string> FittingDirectory(const std::string& directory, const ShortPathForm& shortForm,
                                            const std::function<bool(const std::string&)>& fits) {
  // The short form is asked for only when the long directory fails, and it is kept only if the
  // full names built from it fit too.
  if (fits(directory)) return directory;
  if (!shortForm) return std::nullopt;
  std::optional<std::string> shortDirectory = shortForm(directory);
  if (shortDirectory && fits(*shortDirectory)) return shortDirectory;
  return std::nullopt;
}

void BuildSamplePaths(const std::optional<std::string>& tempDirectory, const ShortPathForm& shortForm, Paths& paths) {
  // With no temporary directory, or an empty one, samplePathsValid stays false and runs are
  // refused.
  if (!tempDirectory || tempDirectory->empty()) return;
  std::optional<std::string> directory =
      FittingDirectory(*tempDirectory, shortForm, [](const std::string& dir) { return AllFit(SampleNamesIn(dir)); });
  if (!directory) return;
  const SampleNames names = SampleNamesIn(*directory);
  // The chain stops at the first field that fails, leaving the later fields as they were and the
  // flag false.
  paths.samplePathsValid =
      SetPathField(paths.wavPath, names.wav.c_str()) && SetPathField(paths.oldWavPath, names.oldWav.c_str()) &&
      SetPathField(paths.datPath, names.dat.c_str()) && SetPathField(paths.fileOpenCommand, names.openCommand.c_str());
}

void BuildConfigPaths(const std::string& executablePath, const ShortPathForm& shortForm, Paths& paths) {
  const std::string exeDirectory = ExecutableDirectory(executablePath);
  if (exeDirectory.empty()) return;
  // Every name is twelve characters with its backslash.
  std::optional<std::string> directory =
      FittingDirectory(exeDirectory, shortForm, [](const std::string& dir) { return Fits(dir + "\\Sondral.cfg"); });
  // Neither form fits, so configPathsValid stays false and settings are neither loaded nor saved.
  if (!directory) return;
  paths.configPathsValid = SetPathField(paths.cfgPath, (*directory + "\\Sondral.cfg").c_str()) &&
                           SetPathField(paths.bakPath, (*directory + "\\Sondral.bak").c_str()) &&
                           SetPathField(paths.cfgNewPath, (*directory + "\\Sondral.new").c_str()) &&
                           SetPathField(paths.bakOldPath, (*directory + "\\Sondral.old").c_str()) &&
                           SetPathField(paths.iniPath, (*directory + "\\Sondral.ini").c_str()) &&
                           SetPathField(paths.iniNewPath, (*directory + "\\SondIni.new").c_str()) &&
                           SetPathField(paths.iniOldPath, (*directory + "\\SondIni.old").c_str());
}

}  // namespace

std::string ExecutableDirectory(const std::string& executablePath) {
  const std::size_t slash = executablePath.find_last_of('\\');
  if (slash == std::string::npos) return {};
  std::string directory = executablePath.substr(0, slash);
  // "C:\Tools\Sondral.exe" gives "C:\Tools"; "C:\Sondral.exe" gives "C:\". A path with no
  // backslash gives empty text, which BuildConfigPaths treats as failure.
  if (directory.size() == 2 && directory[1] == ':') directory += '\\';
  return directory;
}

Paths BuildPaths(const std::optional<std::string>& tempDirectory, const std::string& executablePath,
                 const ShortPathForm& shortForm) {
  Paths paths;
  BuildSamplePaths(tempDirectory, shortForm, paths);
  BuildConfigPaths(executablePath, shortForm, paths);
  return paths;
}

}  // namespace sondral
