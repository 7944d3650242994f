// Reads the #include lines of the program's sources and fails when an arrow runs the wrong way: platform/
// includes nothing above it, wingui/ only platform/, logic never includes windows.h nor window code, only program/
// may include every folder, and no two folders include each other (directly or round a longer loop). Prints each
// offending line.
//   include_check SOURCE_DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folders of program code, each with the folders it may include besides itself. Window code (under a `win/`
// folder) follows the same arrows and may also include other window code.
const std::map<std::string, std::set<std::string>> allowed = {
    {"platform", {}},
    {"simulator", {"platform"}},
    {"samplefiles", {"platform"}},
    {"settings", {"platform"}},
    {"fitting", {"platform"}},
    {"spectrum", {"platform", "samplefiles"}},
    {"app", {"platform", "settings", "samplefiles"}},
    {"acquisition", {"platform", "settings", "app", "samplefiles"}},
    {"handoff", {"platform", "settings", "app", "samplefiles", "acquisition"}},
    {"wingui", {"platform"}},
    {"controls", {"platform", "wingui"}},
    {"viewer", {"platform", "samplefiles", "fitting", "spectrum", "app", "settings"}},
    {"ui",
     {"platform", "wingui", "settings", "app", "samplefiles", "acquisition", "handoff", "controls", "fitting",
      "spectrum", "viewer"}},
    {"program",
     {"platform", "wingui", "settings", "app", "samplefiles", "acquisition", "handoff", "controls", "fitting",
      "spectrum", "viewer", "ui"}},
};

// The top folder of a path inside the source tree, and whether it is window code (the window toolkit, the
// program's wiring, or under a `win/` or `gallery/` folder: these may use windows.h).
struct Place {
  std::string folder;
  bool window = false;
};

Place PlaceOf(const std::string& path) {
  Place place;
  place.folder = path.substr(0, path.find('/'));
  place.window = place.folder == "wingui" || place.folder == "program" || path.find("/win/") != std::string::npos ||
                 path.find("/gallery/") != std::string::npos;
  return place;
}

bool IsWindowsHeader(const std::string& header) {
  static const std::set<std::string> windowsHeaders = {"windows.h",  "windowsx.h", "ddeml.h", "commdlg.h",
                                                       "shellapi.h", "winuser.h",  "wingdi.h"};
  return windowsHeaders.count(header) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: include_check SOURCE_DIR\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  int faults = 0;
  std::map<std::string, std::set<std::string>> edges;  // folder -> folders its logic includes
  for (const auto& [folder, _] : allowed) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      const std::string path = fs::relative(entry.path(), root).generic_string();
      const Place place = PlaceOf(path);
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) continue;
        const std::string header = match[2];
        const auto fault = [&](const std::string& why) {
          std::cout << path << ":" << number << ": " << line << "  <- " << why << "\n";
          ++faults;
        };
        if (match[1] == "<") {
          if (IsWindowsHeader(header) && !place.window) fault("logic must not include a Windows header");
          continue;
        }
        const Place target = PlaceOf(header);
        if (target.folder == "tests" || target.folder == "bench") {
          fault("program code must not include test code");
        } else if (target.window && !place.window) {
          fault("logic must not include window code");
        } else if (target.folder != place.folder) {
          if (!allowed.at(place.folder).count(target.folder)) {
            fault(place.folder + "/ must not include " + target.folder + "/");
          }
          if (!place.window && !target.window) edges[place.folder].insert(target.folder);
        }
      }
    }
  }
  // Two folders including each other, directly or round a loop.
  for (const auto& [from, targets] : edges) {
    std::set<std::string> seen;
    std::vector<std::string> open(targets.begin(), targets.end());
    while (!open.empty()) {
      const std::string folder = open.back();
      open.pop_back();
      if (folder == from) {
        std::cout << from << "/ is part of an include loop\n";
        ++faults;
        break;
      }
      if (!seen.insert(folder).second) continue;
      for (const std::string& next : edges[folder]) open.push_back(next);
    }
  }
  if (faults) {
    std::cout << faults << " include(s) against the layers\n";
    return 1;
  }
  std::cout << "includes follow the layers\n";
  return 0;
}
