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

// `bytes` copied into `block`; false when it could not be locked.
bool Fill(const GlobalBlock& block, const void* bytes, std::size_t size) {
  void* data = ::GlobalLock(block.Get());
  if (!data) return false;
  std::memcpy(data, bytes, size);
  ::GlobalUnlock(block.Get());
  return true;
}

}  // namespace

std::string ClipboardWriteProblem(ClipboardWrite result) {
  switch (result) {
    case ClipboardWrite::Done:
      return {};
    case ClipboardWrite::Busy:
      return "Another program holds the clipboard: nothing was copied. Try again in a moment.";
    case ClipboardWrite::NoMemory:
      return "There was not enough memory to copy it: nothing was copied.";
  }
  return {};
}

ClipboardWrite Win32Clipboard::PutText(HWND owner, const std::string& text) {
  GlobalBlock block(text.size() + 1);
  if (!block.Get() || !Fill(block, text.c_str(), text.size() + 1)) return ClipboardWrite::NoMemory;
  OpenClipboardScope clipboard(owner);
  if (!clipboard.IsOpen() || !::EmptyClipboard()) return ClipboardWrite::Busy;
  if (!::SetClipboardData(CF_TEXT, block.Get())) return ClipboardWrite::NoMemory;
  block.Release();
  return ClipboardWrite::Done;
}

ClipboardWrite Win32Clipboard::PutPicture(HWND owner, win::EnhMetaFile metafile, std::span<const std::uint8_t> dib) {
  GlobalBlock block(dib.size());
  if (!metafile || !block.Get() || !Fill(block, dib.data(), dib.size())) return ClipboardWrite::NoMemory;
  OpenClipboardScope clipboard(owner);
  if (!clipboard.IsOpen() || !::EmptyClipboard()) return ClipboardWrite::Busy;
  if (!::SetClipboardData(CF_ENHMETAFILE, metafile.Get())) return ClipboardWrite::NoMemory;
  metafile.Release();  // the clipboard's now
  if (!::SetClipboardData(CF_DIB, block.Get())) return ClipboardWrite::NoMemory;
  block.Release();
  return ClipboardWrite::Done;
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
