/*
 * Opens at most maxWindowsPerDrop dropped files and reports any shortfall, choosing singular or
 * plural wording for each count.
 */
#include "ui/file_drop.h"

#include <algorithm>

namespace sondral {

std::string FilesNotOpenedText(std::size_t opened, std::size_t notOpened) {
  return std::to_string(opened) + (opened == 1 ? " file was opened; " : " files were opened; ") +
         std::to_string(notOpened) + (notOpened == 1 ? " more was not." : " more were not.");
}

void OpenDroppedFiles(const std::vector<std::string>& paths, const std::function<bool(const std::string&)>& open,
                      MessageBoxes& messages) {
  const std::size_t tried = std::min(paths.size(), maxWindowsPerDrop);
  std::size_t opened = 0;
  for (std::size_t i = 0; i < tried; ++i) {
    if (open(paths[i])) ++opened;
  }
  // With 11 paths, 8 are tried; if 7 of them open, this says "7 files were opened; 4 more were
  // not." With 8 or fewer paths, nothing is shown here.
  if (paths.size() > tried) messages.Show(FilesNotOpenedText(opened, paths.size() - opened));
}

}  // namespace sondral
