/*
 * Adds the "Open..." menu item and builds the open-file dialog request, which starts in the folder
 * of the file shown.
 */
#include "viewer/quick_look_open.h"

namespace sondral {

void AppendOpenEntry(std::vector<MenuEntry>& entries, std::function<void()> open) {
  // The separator comes only after existing entries, so a menu holding only "Open..." has no
  // divider.
  if (!entries.empty()) {
    MenuEntry separator;
    separator.name = "openSeparator";
    entries.push_back(std::move(separator));
  }
  MenuEntry item;
  item.name = "open";
  item.caption = quickLookOpenCaption;
  item.onClick = std::move(open);
  entries.push_back(std::move(item));
}

OpenFileRequest QuickLookOpenRequest(const std::string& shownPath, std::string& folder) {
  const std::size_t slash = shownPath.find_last_of("\\/");
  // The folder is kept in the caller's string because the request holds only a pointer to its
  // characters. "C:\a\b.wav" gives "C:\a", while "b.wav" gives an empty folder and a null
  // initialDirectory.
  folder = slash == std::string::npos ? std::string() : shownPath.substr(0, slash);
  return {.fileName = "",
          .filter = quickLookOpenFilter,
          .initialDirectory = folder.empty() ? nullptr : folder.c_str(),
          .title = quickLookOpenTitle};
}

}  // namespace sondral
