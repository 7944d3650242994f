#include "platform/win/win32_clipboard.h"

#include <windows.h>

namespace sondral {
namespace {

// Holds the clipboard open; closes it at the end of the scope.
class OpenClipboardScope {
 public:
  OpenClipboardScope() : open_(::OpenClipboard(nullptr) != FALSE) {}
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() {
    if (open_) ::CloseClipboard();
  }
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  ~GlobalLockScope() {
    if (data_) ::GlobalUnlock(memory_);
  }
  const char* Data() const { return static_cast<const char*>(data_); }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace

ClipboardText Win32Clipboard::ReadText() {
  OpenClipboardScope clipboard;
  if (!clipboard.IsOpen()) return {ClipboardStatus::Busy, {}};
  HANDLE memory = ::GetClipboardData(CF_TEXT);
  if (!memory) return {ClipboardStatus::NoText, {}};
  GlobalLockScope lock(memory);
  if (!lock.Data()) return {ClipboardStatus::NoText, {}};
  return {ClipboardStatus::Text, TextWithinBlock(lock.Data(), ::GlobalSize(memory))};
}

}  // namespace sondral
