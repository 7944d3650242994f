// Saves of the settings, one after another, on a disk whose operations fail when the input says (a file held
// for a moment by a scanner or an editor) and with entries that cannot be removed (read-only files, folders) at
// the names a save uses. A save that succeeds leaves the new record and the previous one as its backup; one that
// fails leaves both files as they were, or says where they were left; and stuck entries never block saving.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_messages.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace sondral {
namespace {

// Fails the operations the script marks, one script byte per create, rename or remove, then none.
class FlakyDisk : public testing::FakeFileSystem {
 public:
  std::vector<std::uint8_t> script;
  std::size_t step = 0;
  bool failed = false;  // whether any operation of this script failed

  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    return Fails() ? nullptr : FakeFileSystem::Create(path);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Fails() && FakeFileSystem::Rename(from, to);
  }
  bool Remove(const std::string& path) override { return !Fails() && FakeFileSystem::Remove(path); }

 private:
  bool Fails() {
    const bool fails = step < script.size() && (script[step] & 1) != 0;
    ++step;
    failed = failed || fails;
    return fails;
  }
};

std::optional<std::vector<std::uint8_t>> Content(const FlakyDisk& disk, const std::string& path) {
  const auto found = disk.files.find(path);
  if (found == disk.files.end()) return std::nullopt;
  return found->second;
}

}  // namespace
}  // namespace sondral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sondral;
  fuzz::FuzzInput input(data, size);
  const Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  const std::string cfg = PathText(paths.cfgPath), bak = PathText(paths.bakPath);
  const std::string sideNames[] = {cfg, bak, PathText(paths.bakOldPath), std::string(PathText(paths.bakOldPath)) + "1",
                                   std::string(PathText(paths.bakOldPath)) + "2"};
  FlakyDisk disk;
  const std::uint8_t stuck = input.Byte();
  const std::uint8_t present = input.Byte();
  int stuckCount = 0;
  for (std::size_t i = 0; i < std::size(sideNames); ++i) {
    if (present & (1u << i)) disk.Put(sideNames[i], {static_cast<std::uint8_t>('a' + i)});
    if (stuck & (1u << i)) {
      disk.Put(sideNames[i], {});  // a folder, or a read-only file
      disk.stuck.insert(sideNames[i]);
      ++stuckCount;
    }
  }

  for (int save = 0; save < 6 && !input.Empty(); ++save) {
    disk.script = input.Bytes();
    disk.step = 0;
    disk.failed = false;
    SettingsRecord record = InitialSettingsRecord();
    record.windowLeft = save + 1000;
    const std::optional<std::vector<std::uint8_t>> cfgBefore = Content(disk, cfg), bakBefore = Content(disk, bak);
    // A copy left aside by a save cut short comes back as the backup when there is none.
    std::vector<std::optional<std::vector<std::uint8_t>>> asideBefore;
    for (std::size_t i = 2; i < std::size(sideNames); ++i) asideBefore.push_back(Content(disk, sideNames[i]));
    const auto backupAsBefore = [&] {
      const std::optional<std::vector<std::uint8_t>> now = Content(disk, bak);
      return now == bakBefore ||
             (!bakBefore && std::find(asideBefore.begin(), asideBefore.end(), now) != asideBefore.end());
    };
    testing::RecordingMessageBoxes messages;
    const bool saved = SaveSettings(disk, paths, record, messages);

    if (saved) {
      SONDRAL_FUZZ_CHECK(messages.shown.empty());
      SONDRAL_FUZZ_CHECK(LoadSettings(disk, paths).record->windowLeft == save + 1000);
      if (cfgBefore) SONDRAL_FUZZ_CHECK(Content(disk, bak) == cfgBefore);
      if (!cfgBefore) SONDRAL_FUZZ_CHECK(backupAsBefore());
    } else {
      SONDRAL_FUZZ_CHECK(messages.shown.size() == 1);
      const std::string& message = messages.shown[0];
      if (message == errorSavingConfiguration) {
        SONDRAL_FUZZ_CHECK(Content(disk, cfg) == cfgBefore);
        SONDRAL_FUZZ_CHECK(backupAsBefore());
      } else {
        SONDRAL_FUZZ_CHECK(message.starts_with(std::string(errorSavingConfiguration) +
                                               "  Not every file could be put back: the former "));
        SONDRAL_FUZZ_CHECK(message.find(cfg) != std::string::npos || message.find(bak) != std::string::npos);
      }
      // Entries that cannot be removed do not stop a save: only a failing operation does, or (with no aside name
      // free) a backup that cannot go either.
      SONDRAL_FUZZ_CHECK(disk.failed || stuckCount > 3);
    }
  }
  return 0;
}
