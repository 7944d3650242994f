#include "platform/win/win32_save_file_dialog.h"

#include <commdlg.h>

#include <array>
#include <cstring>

#include "platform/open_file_dialog.h"

namespace sondral {

std::optional<SavePick> Win32SaveFileDialog::Pick(const SaveFileRequest& request) {
  std::array<char, 1024> fileName{};
  std::strncpy(fileName.data(), request.fileName.c_str(), fileName.size() - 1);
  const std::string filter = DialogFilter(request.filter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // the size the oldest systems know
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex);
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName.size());
  dialog.lpstrTitle = request.title;
  dialog.lpstrDefExt = request.extension;
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
  if (!::GetSaveFileNameA(&dialog)) return std::nullopt;
  return SavePick{fileName.data(), dialog.nFilterIndex};
}

}  // namespace sondral
