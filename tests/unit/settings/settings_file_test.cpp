/*
 * Checks LoadSettings and SaveSettings against a FakeFileSystem. Loading takes the configuration
 * if it is readable and of a record's size, otherwise the backup, otherwise nothing, and reports
 * which through SettingsSource. Saving writes the new record to Sondral.new, then moves the backup
 * to Sondral.old, the configuration to Sondral.bak and Sondral.new to the configuration, so one
 * older record survives. On failure it undoes those moves and shows one message, which names any
 * file the undo could not put back; no save leaves a temporary file behind.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using testing::RecordingMessageBoxes;

// Where BuildPaths puts the configuration and its backup for an executable in C:\Lab.
constexpr char cfg[] = "C:\\Lab\\Sondral.cfg";
constexpr char bak[] = "C:\\Lab\\Sondral.bak";

// What a save writes for the initial record with only windowLeft changed, so each file's origin
// can be told by that one number.
std::vector<std::uint8_t> RecordBytes(std::int32_t windowLeft) {
  SettingsRecord record = InitialSettingsRecord();
  record.windowLeft = windowLeft;
  const RecordImage image = ToImage(record);
  return {image.begin(), image.end()};
}

// Across the cases only the size of a damaged file varies.
std::vector<std::uint8_t> Damaged(std::size_t size) { return std::vector<std::uint8_t>(size, 7); }

class SettingsFile : public ::testing::Test {
 protected:
  Paths paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
  FakeFileSystem disk;
  RecordingMessageBoxes messages;
};

// prepare fills a fresh disk; source and windowLeft are what the load must then report.
struct LoadCase {
  const char* name;
  std::function<void(FakeFileSystem&)> prepare;
  SettingsSource source;
  std::int32_t windowLeft;  // of the record loaded, when one is
};

TEST_F(SettingsFile, LoadsTheConfigurationOrItsBackupOrNothing) {
  const LoadCase cases[] = {
      {"no files", [](FakeFileSystem&) {}, SettingsSource::Defaults, 0},
      {"config",
       [](FakeFileSystem& d) {
         d.Put(cfg, RecordBytes(11));
         d.Put(bak, RecordBytes(22));
       },
       SettingsSource::Config, 11},
      {"config 423 bytes, good backup",
       [](FakeFileSystem& d) {
         d.Put(cfg, Damaged(423));
         d.Put(bak, RecordBytes(22));
       },
       SettingsSource::Backup, 22},
      {"config 425 bytes, good backup",
       [](FakeFileSystem& d) {
         d.Put(cfg, Damaged(425));
         d.Put(bak, RecordBytes(22));
       },
       SettingsSource::Backup, 22},
      {"config 423 bytes, no backup", [](FakeFileSystem& d) { d.Put(cfg, Damaged(423)); }, SettingsSource::Defaults, 0},
      {"config 425 bytes, no backup", [](FakeFileSystem& d) { d.Put(cfg, Damaged(425)); }, SettingsSource::Defaults, 0},
      {"config unreadable, good backup",
       [](FakeFileSystem& d) {
         d.Put(cfg, RecordBytes(11));
         // The file exists but cannot be read, which sends the load to the backup just like a
         // damaged one.
         d.unreadable.insert(cfg);
         d.Put(bak, RecordBytes(22));
       },
       SettingsSource::Backup, 22},
      {"backup only", [](FakeFileSystem& d) { d.Put(bak, RecordBytes(22)); }, SettingsSource::Backup, 22},
      {"both damaged",
       [](FakeFileSystem& d) {
         d.Put(cfg, Damaged(0));
         d.Put(bak, Damaged(848));
       },
       SettingsSource::Defaults, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh disk per case keeps one case's files out of the next.
    FakeFileSystem fresh;
    c.prepare(fresh);
    const LoadedSettings loaded = LoadSettings(fresh, paths);
    EXPECT_EQ(loaded.source, c.source);
    // ASSERT stops the case before a missing record would be dereferenced below.
    ASSERT_EQ(loaded.record.has_value(), c.source != SettingsSource::Defaults);
    if (loaded.record) {
      EXPECT_EQ(loaded.record->windowLeft, c.windowLeft);
    }
  }
}

TEST_F(SettingsFile, RefusesToLoadWithoutUsablePaths) {
  disk.Put(cfg, RecordBytes(11));
  // With configPathsValid false the load gives defaults even though a good configuration exists.
  paths.configPathsValid = false;
  EXPECT_EQ(LoadSettings(disk, paths).source, SettingsSource::Defaults);
}

struct SaveCase {
  const char* name;
  std::function<void(FakeFileSystem&)> prepare;
  std::optional<std::int32_t> bakAfter;  // windowLeft of the backup afterwards; nothing: no backup
};

TEST_F(SettingsFile, SavesWithOneGenerationOfBackup) {
  const SaveCase cases[] = {
      {"first save", [](FakeFileSystem&) {}, std::nullopt},
      {"config only", [](FakeFileSystem& d) { d.Put(cfg, RecordBytes(11)); }, 11},
      {"config and backup",
       [](FakeFileSystem& d) {
         d.Put(cfg, RecordBytes(11));
         d.Put(bak, RecordBytes(22));
       },
       11},
      {"backup only", [](FakeFileSystem& d) { d.Put(bak, RecordBytes(22)); }, 22},
      {"damaged config rotates",
       [](FakeFileSystem& d) {
         d.Put(cfg, Damaged(5));
         d.Put(bak, RecordBytes(22));
       },
       std::nullopt},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem fresh;
    c.prepare(fresh);
    // A damaged configuration is still moved to the backup as its raw bytes, which bakAfter cannot
    // express, so that case is found here instead.
    const bool hadDamagedConfig = fresh.files.contains(cfg) && fresh.files[cfg].size() != settingsRecordSize;
    SettingsRecord record = InitialSettingsRecord();
    record.windowLeft = 33;
    ASSERT_TRUE(SaveSettings(fresh, paths, record, messages));
    EXPECT_EQ(fresh.files[cfg], RecordBytes(33));
    if (hadDamagedConfig) {
      EXPECT_EQ(fresh.files[bak], Damaged(5));
    } else if (c.bakAfter) {
      // With no configuration to move, an existing backup stays as it was.
      EXPECT_EQ(fresh.files[bak], RecordBytes(*c.bakAfter));
    } else {
      EXPECT_FALSE(fresh.files.contains(bak));
    }
    EXPECT_EQ(fresh.files.size(), (fresh.files.contains(bak) ? 2u : 1u)) << "no temporary file is left behind";
  }
  EXPECT_TRUE(messages.shown.empty());
}

struct FailureCase {
  const char* name;
  std::function<void(FakeFileSystem&)> inject;
};

TEST_F(SettingsFile, AFailedSaveLeavesBothFilesAsTheyWere) {
  const FailureCase cases[] = {
      {"cannot create", [](FakeFileSystem& d) { d.failCreate.insert("C:\\Lab\\Sondral.new"); }},
      {"disk full at once", [](FakeFileSystem& d) { d.bytesUntilDiskFull = 0; }},
      {"disk full after 100 bytes", [](FakeFileSystem& d) { d.bytesUntilDiskFull = 100; }},
      {"disk full at the last byte", [](FakeFileSystem& d) { d.bytesUntilDiskFull = 423; }},
      {"backup cannot be moved aside", [](FakeFileSystem& d) { d.failRenameFrom.insert(bak); }},
      {"config cannot become the backup", [](FakeFileSystem& d) { d.failRenameFrom.insert(cfg); }},
      {"new record cannot take its place", [](FakeFileSystem& d) { d.failRenameFrom.insert("C:\\Lab\\Sondral.new"); }},
  };
  // Each failure, at creating, writing or any one of the three renames, must return false with
  // exactly one message and leave both records as they were and no other file.
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem fresh;
    fresh.Put(cfg, RecordBytes(11));
    fresh.Put(bak, RecordBytes(22));
    c.inject(fresh);
    RecordingMessageBoxes shown;
    EXPECT_FALSE(SaveSettings(fresh, paths, InitialSettingsRecord(), shown));
    EXPECT_EQ(shown.shown, std::vector<std::string>{"Error Saving Configuration !"});
    EXPECT_EQ(fresh.files[cfg], RecordBytes(11));
    EXPECT_EQ(fresh.files[bak], RecordBytes(22));
    EXPECT_EQ(fresh.files.size(), 2u) << "no temporary file is left behind";
  }
}

// An entry that cannot be removed (a read-only file, a folder of that name) among the names a save uses: every
// save still succeeds, and the last two records are the configuration and its backup.
TEST_F(SettingsFile, AnEntryThatCannotBeRemovedNeverBlocksSaving) {
  constexpr char old[] = "C:\\Lab\\Sondral.old";
  const struct {
    const char* name;
    const char* stuckAt;
  } cases[] = {
      {"a folder named Sondral.cfg (the first save makes it the backup, the second moves it aside)", cfg},
      {"a read-only Sondral.bak", bak},
      {"a read-only Sondral.old left over", old},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem fresh;
    // The stuck entry is placed under a name a save uses and can then be neither removed nor
    // replaced.
    fresh.Put(c.stuckAt, {});
    fresh.stuck.insert(c.stuckAt);
    RecordingMessageBoxes shown;
    // Five saves in a row let the stuck entry be moved through the names a save uses.
    for (std::int32_t save = 1; save <= 5; ++save) {
      SCOPED_TRACE(save);
      SettingsRecord record = InitialSettingsRecord();
      record.windowLeft = save;
      ASSERT_TRUE(SaveSettings(fresh, paths, record, shown));
      EXPECT_EQ(fresh.files[cfg], RecordBytes(save));
      // Until the stuck entry is out of the way the backup may not hold the previous record, so it
      // is checked from the third save on.
      if (save > 2) {
        EXPECT_EQ(fresh.files[bak], RecordBytes(save - 1));
      }
    }
    EXPECT_TRUE(shown.shown.empty());
    // A load afterwards finds the last save.
    EXPECT_EQ(LoadSettings(fresh, paths).record->windowLeft, 5);
  }
}

// A failure whose undo fails too never claims the files are as they were: the message says where each one is.
TEST_F(SettingsFile, AnUndoThatCannotCompleteSaysWhereTheFilesWereLeft) {
  const struct {
    const char* name;
    std::function<void(FakeFileSystem&)> inject;
    // Every file that must exist once the save has failed, and no other.
    std::map<std::string, std::vector<std::uint8_t>> after;
    const char* message;
  } cases[] = {
      {"new record not placed, the configuration cannot come back",
       [](FakeFileSystem& d) {
         d.failRenameFrom.insert("C:\\Lab\\Sondral.new");
         // Placing Sondral.new fails, then only the rename of the backup back to the configuration
         // fails, leaving the former configuration (11) as the backup and the former backup (22)
         // as Sondral.old.
         d.failRenamePair.insert({bak, cfg});
       },
       {{bak, RecordBytes(11)}, {"C:\\Lab\\Sondral.old", RecordBytes(22)}},
       "Error Saving Configuration !  Not every file could be put back: the former C:\\Lab\\Sondral.cfg is now "
       "C:\\Lab\\Sondral.bak; the former C:\\Lab\\Sondral.bak is now C:\\Lab\\Sondral.old."},
      {"configuration locked, the backup cannot come back",
       [](FakeFileSystem& d) {
         d.failRenameFrom.insert(cfg);
         // The configuration's own rename fails, then moving Sondral.old back to the backup fails;
         // the configuration never moved, so the message names only the backup.
         d.failRenamePair.insert({"C:\\Lab\\Sondral.old", bak});
       },
       {{cfg, RecordBytes(11)}, {"C:\\Lab\\Sondral.old", RecordBytes(22)}},
       "Error Saving Configuration !  Not every file could be put back: the former C:\\Lab\\Sondral.bak is now "
       "C:\\Lab\\Sondral.old."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem fresh;
    fresh.Put(cfg, RecordBytes(11));
    fresh.Put(bak, RecordBytes(22));
    c.inject(fresh);
    RecordingMessageBoxes shown;
    EXPECT_FALSE(SaveSettings(fresh, paths, InitialSettingsRecord(), shown));
    EXPECT_EQ(shown.shown, std::vector<std::string>{c.message});
    // Comparing the whole map also shows that Sondral.new was removed.
    EXPECT_EQ(fresh.files, c.after);
  }
}

TEST_F(SettingsFile, AFailedFirstSaveIsReportedAndLeavesNothing) {
  // With no files on disk, the write stops after 10 bytes, and the partial Sondral.new must not
  // remain.
  disk.bytesUntilDiskFull = 10;
  EXPECT_FALSE(SaveSettings(disk, paths, InitialSettingsRecord(), messages));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Error Saving Configuration !"});
  EXPECT_TRUE(disk.files.empty());
}

}  // namespace
}  // namespace sondral
