#include "platform/win/win32_clipboard.h"

#include <windows.h>

#include <cstring>

namespace sondral {
namespace {

// Holds the clipboard open; closes it at the end of the scope.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner = nullptr) : open_(::OpenClipboard(owner) != FALSE) {}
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

// A global memory block until the clipboard takes it.
class GlobalBlock {
 public:
  explicit GlobalBlock(std::size_t size) : memory_(::GlobalAlloc(GMEM_MOVEABLE, size)) {}
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  ~GlobalBlock() {
    if (memory_) ::GlobalFree(memory_);
  }
  HGLOBAL Get() const { return memory_; }
  void Release() { memory_ = nullptr; }  // the clipboard owns it now

 private:
  HGLOBAL memory_;
};

}  // namespace

bool Win32Clipboard::WriteText(HWND owner, const std::string& text) {
  GlobalBlock block(text.size() + 1);
  if (!block.Get()) return false;
  {
    void* data = ::GlobalLock(block.Get());
    if (!data) return false;
    std::memcpy(data, text.c_str(), text.size() + 1);
    ::GlobalUnlock(block.Get());
  }
  OpenClipboardScope clipboard(owner);
  if (!clipboard.IsOpen() || !::EmptyClipboard()) return false;
  if (!::SetClipboardData(CF_TEXT, block.Get())) return false;
  block.Release();
  return true;
}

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
