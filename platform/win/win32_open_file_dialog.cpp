#include "platform/win/win32_open_file_dialog.h"

#include <commdlg.h>

#include <array>
#include <cstring>

namespace sondral {

std::optional<std::string> Win32OpenFileDialog::Pick(const OpenFileRequest& request) {
  // Longer than any field: a long pick is seen whole, and the caller decides what fits.
  std::array<char, 1024> fileName{};
  std::strncpy(fileName.data(), request.fileName, fileName.size() - 1);
  const std::string filter = DialogFilter(request.filter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // the size the oldest systems know
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName.size());
  dialog.lpstrInitialDir = request.initialDirectory;
  dialog.lpstrTitle = request.title;
  dialog.lpstrDefExt = "exe";
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!::GetOpenFileNameA(&dialog)) return std::nullopt;
  return std::string(fileName.data());
}

}  // namespace sondral
