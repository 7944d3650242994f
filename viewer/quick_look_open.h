#pragma once
// Quick Look's "Open...": the last item of its right-click menu and what the open-file dialog is asked, so any WAV
// file can be shown in the same window.
#include <functional>
#include <string>
#include <vector>

#include "platform/menu_entry.h"
#include "platform/open_file_dialog.h"

namespace sondral {

inline constexpr char quickLookOpenCaption[] = "Open...";
inline constexpr char quickLookOpenFilter[] = "Sound files (*.wav)|*.wav|All files (*.*)|*.*";
inline constexpr char quickLookOpenTitle[] = "Open";

// Appends "Open..." after the entries, behind a separator when there are any.
void AppendOpenEntry(std::vector<MenuEntry>& entries, std::function<void()> open);

// The folder of the file shown (empty when it has none): the dialog starts there. Its texts are static; the folder
// is kept in `folder`, which must outlive the request.
[[nodiscard]] OpenFileRequest QuickLookOpenRequest(const std::string& shownPath, std::string& folder);

}  // namespace sondral
