#pragma once
// The clipboard's text through Win32, read within its memory block, and written.
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/clipboard.h"
#include "platform/win/unique_handle.h"

namespace sondral {

enum class ClipboardWrite { Done, Busy, NoMemory };

// What the user is told when a copy failed: another program holds the clipboard, or the memory was not there.
[[nodiscard]] std::string ClipboardWriteProblem(ClipboardWrite result);

class Win32Clipboard : public Clipboard {
 public:
  ClipboardText ReadText() override;
  // Replaces the clipboard's content with `text` as CF_TEXT, owned by `owner` (the system refuses data put there
  // by no window).
  [[nodiscard]] ClipboardWrite PutText(HWND owner, const std::string& text);
  // The same; false when the clipboard is busy or the memory could not be had.
  [[nodiscard]] bool WriteText(HWND owner, const std::string& text) {
    return PutText(owner, text) == ClipboardWrite::Done;
  }
  // Replaces the clipboard's content with one picture in two forms: `metafile` as CF_ENHMETAFILE (the clipboard
  // takes it when the write succeeds) and `dib` (a BITMAPINFOHEADER and its pixels) as CF_DIB.
  [[nodiscard]] ClipboardWrite PutPicture(HWND owner, win::EnhMetaFile metafile, std::span<const std::uint8_t> dib);
};

}  // namespace sondral
