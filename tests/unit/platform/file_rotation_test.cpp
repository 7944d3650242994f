/*
 * Drives RotateIntoPlace and ReplaceFile over an in-memory fake file system, where chosen entries
 * cannot be removed and chosen renames fail. Each case checks three things: the result, the list
 * of files that were not put back, and the exact set of files left. A successful rotation moves
 * the fresh file to current and current to previous, after first renaming previous to an aside
 * name. When an aside name is taken, the numbered names aside1 and aside2 are tried.
 * WithWhatWasLeft turns the leftover list into text that is appended to an error message.
 */
#include "platform/file_rotation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using Files = std::map<std::string, std::vector<std::uint8_t>>;

// The names are in the order fresh, current, previous, aside, as every case uses them.
const Generations names{"new", "cur", "prev", "aside"};
// The one-byte contents show which generation ended up under which name.
const std::vector<std::uint8_t> freshBytes{'N'}, currentBytes{'C'}, previousBytes{'P'}, stuckBytes{'S'};

// arrange plants the faults before the call, and notRestored lists pairs of a former path and the
// path that now holds it, where an empty second path means removed.
struct RotationCase {
  const char* name;
  Files before;
  std::function<void(FakeFileSystem&)> arrange;
  RotationResult result;
  std::vector<LeftOver> notRestored;
  Files after;
};

// Entries that cannot be removed at the aside names never block a rotation; with every one stuck the oldest
// generation is dropped instead, as a successful rotation drops it anyway.
TEST(FileRotation, AStuckAsideNameIsPassedOver) {
  const Files generations{{"new", freshBytes}, {"cur", currentBytes}, {"prev", previousBytes}};
  const auto stuckAt = [](std::vector<std::string> paths) {
    return [paths](FakeFileSystem& f) {
      for (const std::string& p : paths) {
        f.files[p] = stuckBytes;
        f.stuck.insert(p);
      }
    };
  };
  // On success the previous generation's bytes disappear while the aside file is removed. Once
  // every aside name and previous itself are stuck, nothing moves and the result is
  // CurrentNotMoved.
  const RotationCase cases[] = {
      {"nothing stuck",
       generations,
       [](FakeFileSystem&) {},
       RotationResult::Done,
       {},
       {{"cur", freshBytes}, {"prev", currentBytes}}},
      {"the aside name stuck",
       generations,
       stuckAt({"aside"}),
       RotationResult::Done,
       {},
       {{"cur", freshBytes}, {"prev", currentBytes}, {"aside", stuckBytes}}},
      {"two aside names stuck",
       generations,
       stuckAt({"aside", "aside1"}),
       RotationResult::Done,
       {},
       {{"cur", freshBytes}, {"prev", currentBytes}, {"aside", stuckBytes}, {"aside1", stuckBytes}}},
      {"every aside name stuck",
       generations,
       stuckAt({"aside", "aside1", "aside2"}),
       RotationResult::Done,
       {},
       {{"cur", freshBytes},
        {"prev", currentBytes},
        {"aside", stuckBytes},
        {"aside1", stuckBytes},
        {"aside2", stuckBytes}}},
      {"every aside name and the previous file stuck",
       generations,
       stuckAt({"aside", "aside1", "aside2", "prev"}),
       RotationResult::CurrentNotMoved,
       {},
       {{"new", freshBytes},
        {"cur", currentBytes},
        {"prev", stuckBytes},
        {"aside", stuckBytes},
        {"aside1", stuckBytes},
        {"aside2", stuckBytes}}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.files = c.before;
    c.arrange(files);
    const RotationOutcome outcome = RotateIntoPlace(files, names, WhenNoCurrent::KeepPrevious);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.notRestored, c.notRestored);
    EXPECT_EQ(files.files, c.after);
  }
}

// A failed step whose undo fails too: the outcome says where each file that did not come back now is.
TEST(FileRotation, AnUndoThatCannotCompleteSaysWhatWasLeftWhere) {
  const Files generations{{"new", freshBytes}, {"cur", currentBytes}, {"prev", previousBytes}};
  const RotationCase cases[] = {
      {"fresh not placed, current cannot come back",
       generations,
       [](FakeFileSystem& f) {
         // The steps prev to aside and cur to prev succeed before new fails, and the undo of cur
         // to prev fails, so both moves are reported as left in place.
         f.failRenameFrom.insert("new");
         f.failRenamePair.insert({"prev", "cur"});
       },
       RotationResult::FreshNotPlaced,
       {{"cur", "prev"}, {"prev", "aside"}},
       {{"new", freshBytes}, {"prev", currentBytes}, {"aside", previousBytes}}},
      {"fresh not placed, previous cannot come back",
       generations,
       [](FakeFileSystem& f) {
         f.failRenameFrom.insert("new");
         // Here cur comes back, but previous cannot be renamed back from aside.
         f.failRenamePair.insert({"aside", "prev"});
       },
       RotationResult::FreshNotPlaced,
       {{"prev", "aside"}},
       {{"new", freshBytes}, {"cur", currentBytes}, {"aside", previousBytes}}},
      {"current not moved, previous cannot come back",
       generations,
       [](FakeFileSystem& f) {
         // Current is locked, so the only step taken was previous to aside, and its undo fails.
         f.failRenameFrom.insert("cur");
         f.failRenamePair.insert({"aside", "prev"});
       },
       RotationResult::CurrentNotMoved,
       {{"prev", "aside"}},
       {{"new", freshBytes}, {"cur", currentBytes}, {"aside", previousBytes}}},
      {"every aside name stuck, fresh not placed",
       generations,
       [](FakeFileSystem& f) {
         for (const char* p : {"aside", "aside1", "aside2"}) {
           f.files[p] = stuckBytes;
           f.stuck.insert(p);
         }
         // With no aside name free, previous was removed to make room, so its leftover entry has
         // an empty destination.
         f.failRenameFrom.insert("new");
       },
       RotationResult::FreshNotPlaced,
       {{"prev", ""}},
       {{"new", freshBytes},
        {"cur", currentBytes},
        {"aside", stuckBytes},
        {"aside1", stuckBytes},
        {"aside2", stuckBytes}}},
      {"undo succeeds: nothing left over",
       generations,
       [](FakeFileSystem& f) { f.failRenameFrom.insert("new"); },
       RotationResult::FreshNotPlaced,
       {},
       generations},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.files = c.before;
    c.arrange(files);
    const RotationOutcome outcome = RotateIntoPlace(files, names, WhenNoCurrent::KeepPrevious);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.notRestored, c.notRestored);
    EXPECT_EQ(files.files, c.after);
  }
}

// The single swap used for Sondral.dat: the same two promises.
TEST(FileRotation, ReplaceFilePassesOverAStuckAsideAndReportsAFailedUndo) {
  const Files before{{"new", freshBytes}, {"cur", currentBytes}};
  const RotationCase cases[] = {
      {"the aside name stuck",
       before,
       [](FakeFileSystem& f) {
         f.files["aside"] = stuckBytes;
         f.stuck.insert("aside");
       },
       RotationResult::Done,
       {},
       {{"cur", freshBytes}, {"aside", stuckBytes}}},
      {"fresh not placed, current cannot come back",
       before,
       [](FakeFileSystem& f) {
         f.failRenameFrom.insert("new");
         // Current went to aside, fresh failed, and renaming aside back to current fails, which
         // leaves current's bytes under the aside name.
         f.failRenamePair.insert({"aside", "cur"});
       },
       RotationResult::FreshNotPlaced,
       {{"cur", "aside"}},
       {{"new", freshBytes}, {"aside", currentBytes}}},
      {"current locked",
       before,
       [](FakeFileSystem& f) { f.failRenameFrom.insert("cur"); },
       RotationResult::CurrentNotMoved,
       {},
       before},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.files = c.before;
    c.arrange(files);
    // ReplaceFile takes the fresh, current and aside paths in that order and moves current aside
    // before placing fresh.
    const RotationOutcome outcome = ReplaceFile(files, "new", "cur", "aside");
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.notRestored, c.notRestored);
    EXPECT_EQ(files.files, c.after);
  }
}

TEST(FileRotation, TheMessageSaysWhatWasLeftWhere) {
  EXPECT_EQ(WithWhatWasLeft("Error Saving Configuration !", {}), "Error Saving Configuration !");
  // Each leftover becomes one clause, either "is now" the new path or "was removed" for an empty
  // one. The clauses are joined by semicolons after two spaces and end with a full stop; an empty
  // list leaves the message unchanged.
  EXPECT_EQ(WithWhatWasLeft("Error Writing Sample File !", {{"C:\\T\\a", "C:\\T\\b"}, {"C:\\T\\b", ""}}),
            "Error Writing Sample File !  Not every file could be put back: the former C:\\T\\a is now C:\\T\\b; "
            "the former C:\\T\\b was removed.");
}

}  // namespace
}  // namespace sondral
