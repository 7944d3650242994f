// Paths the system gives us (the temporary folder, the program's own path, a short form): every path field ends
// within its 128 bytes, a valid set names exactly our files in one folder that is the one given or its short form,
// and nothing cut short is ever marked valid.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "settings/paths.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace sondral {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Text(const PathField& field) {
  SONDRAL_FUZZ_CHECK(std::memchr(field.data(), '\0', field.size()) != nullptr);
  return PathText(field);
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  // The system answers C strings: no NUL inside.
  const auto text = [&input] {
    std::string t = input.Text();
    std::erase(t, '\0');
    return t;
  };
  const std::uint8_t shape = input.Byte();
  std::optional<std::string> temp;
  if (shape & 1) temp = text() + (shape & 2 ? std::string(input.Byte(), 'T') : "");
  const std::string exe = text() + std::string(shape & 4 ? input.Byte() : 0, 'P') + text();
  const bool hasShortForm = (shape & 8) != 0;
  const std::optional<std::string> shortAnswer = shape & 16 ? std::nullopt : std::optional<std::string>(text());
  ShortPathForm shortForm;
  if (hasShortForm) {
    shortForm = [&](const std::string&) { return shortAnswer; };
  }

  const Paths paths = BuildPaths(temp, exe, shortForm);
  const std::string wav = Text(paths.wavPath), oldWav = Text(paths.oldWavPath), dat = Text(paths.datPath),
                    open = Text(paths.fileOpenCommand), cfg = Text(paths.cfgPath), bak = Text(paths.bakPath),
                    cfgNew = Text(paths.cfgNewPath), bakOld = Text(paths.bakOldPath), ini = Text(paths.iniPath),
                    iniNew = Text(paths.iniNewPath), iniOld = Text(paths.iniOldPath);

  if (paths.samplePathsValid) {
    SONDRAL_FUZZ_CHECK(temp && EndsWith(wav, "Sondral.wav"));
    const std::string folder = wav.substr(0, wav.size() - 11);
    SONDRAL_FUZZ_CHECK(folder == *temp || (hasShortForm && shortAnswer && folder == *shortAnswer));
    SONDRAL_FUZZ_CHECK(oldWav == folder + "SondralOld.wav");
    SONDRAL_FUZZ_CHECK(dat == folder + "Sondral.dat");
    SONDRAL_FUZZ_CHECK(open == "[File Open " + wav + "]");
  }
  const std::string exeDirectory = ExecutableDirectory(exe);
  // The folder is the path up to its last backslash; a drive's root keeps its backslash.
  SONDRAL_FUZZ_CHECK(exe.compare(0, exeDirectory.size(), exeDirectory) == 0);
  SONDRAL_FUZZ_CHECK(exeDirectory.size() <= exe.size());
  SONDRAL_FUZZ_CHECK(exeDirectory.empty() || exe.find('\\', exeDirectory.size() + 1) == std::string::npos);
  if (paths.configPathsValid) {
    SONDRAL_FUZZ_CHECK(EndsWith(cfg, "\\Sondral.cfg"));
    const std::string folder = cfg.substr(0, cfg.size() - 12);
    SONDRAL_FUZZ_CHECK(folder == exeDirectory || (hasShortForm && shortAnswer && folder == *shortAnswer));
    SONDRAL_FUZZ_CHECK(bak == folder + "\\Sondral.bak");
    SONDRAL_FUZZ_CHECK(cfgNew == folder + "\\Sondral.new");
    SONDRAL_FUZZ_CHECK(bakOld == folder + "\\Sondral.old");
    SONDRAL_FUZZ_CHECK(ini == folder + "\\Sondral.ini");
    SONDRAL_FUZZ_CHECK(iniNew == folder + "\\SondIni.new");
    SONDRAL_FUZZ_CHECK(iniOld == folder + "\\SondIni.old");
  }
  // A name that does not fit whole is never used cut short: a valid path is the full name of our file.
  SONDRAL_FUZZ_CHECK(!paths.samplePathsValid || open.size() < pathFieldSize);
  return 0;
}
