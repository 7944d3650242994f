#pragma once
// A file the user names and saves (a picture, a stretch of a sample): written whole under a temporary name in the
// same folder, then put in place of any file of that name, so that a failure never leaves it half written and never
// loses the file that was there.
#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace sondral {

// `write` writes the whole file and closes it, true when every step succeeded. Nothing when the file was saved;
// else the message for the user, which names the file and says what went wrong:
//  - it could not be created: "\"<path>\" could not be created: its folder may be missing or not open for
//    writing. Nothing was saved.";
//  - the disk filled up: "The disk is full: \"<path>\" could not be written. Nothing was saved.";
//  - another write failure: "\"<path>\" could not be written. Nothing was saved.";
//  - the file of that name could not be replaced: "\"<path>\" could not be replaced: another program may have it
//    open. Nothing was saved." (followed by where files were left, should an undo have failed too).
[[nodiscard]] std::optional<std::string> SaveWholeFile(FileSystem& files, const std::string& path,
                                                       const std::function<bool(WritableFile&)>& write);

}  // namespace sondral
