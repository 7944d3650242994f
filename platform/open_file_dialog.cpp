/*
 * Converts pipe-separated filters into the dialog's NUL-separated form.
 */
#include "platform/open_file_dialog.h"

namespace sondral {

std::string DialogFilter(const char* filter) {
  // A null filter yields just two NULs.
  std::string parts = filter ? filter : "";
  for (char& c : parts) {
    if (c == '|') c = '\0';
  }
  parts.push_back('\0');
  parts.push_back('\0');
  return parts;
}

}  // namespace sondral
