#pragma once
// Files dropped on the bar: a Quick Look window each, up to a few.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace sondral {

// Each window holds its whole file and covers much of the screen: a folder's worth dropped at once would take
// the memory and bury the bar.
inline constexpr std::size_t maxWindowsPerDrop = 8;

// "8 files were opened; 3 more were not."
std::string FilesNotOpenedText(std::size_t opened, std::size_t notOpened);

// Opens the first maxWindowsPerDrop of `paths`, in order, through `open` (true when it made a window); when there
// were more, says how many files were not opened (those past the limit and those `open` refused, which told why).
void OpenDroppedFiles(const std::vector<std::string>& paths, const std::function<bool(const std::string&)>& open,
                      MessageBoxes& messages);

}  // namespace sondral
