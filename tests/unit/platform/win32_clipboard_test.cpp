// The clipboard through the real system (Windows build, run under Wine); the rule for an unterminated block is
// tested on TextWithinBlock, since the system may end such a block itself.
#ifdef _WIN32
#include "platform/win/win32_clipboard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace sondral {
namespace {

void PutBlock(const char* bytes, std::size_t size) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  ASSERT_NE(block, nullptr);
  std::memcpy(::GlobalLock(block), bytes, size);
  ::GlobalUnlock(block);
  ASSERT_NE(::SetClipboardData(CF_TEXT, block), nullptr);
  ::CloseClipboard();
}

TEST(Win32Clipboard, ReadsTheTextUpToItsNul) {
  PutBlock("heading\r\n1 2\r\n\0tail", 20);
  const ClipboardText read = Win32Clipboard().ReadText();
  EXPECT_EQ(read.status, ClipboardStatus::Text);
  EXPECT_EQ(read.text, "heading\r\n1 2\r\n");
}

TEST(Win32Clipboard, NoTextIsNoText) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  EXPECT_EQ(Win32Clipboard().ReadText().status, ClipboardStatus::NoText);
}

TEST(Win32Clipboard, WritesTextThatReadsBackWhole) {
  const HWND owner = ::CreateWindowA("STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  const std::string text = "Model\tSine\r\nf\t437.25\t2.1e-05\tHz\r\n";
  EXPECT_TRUE(Win32Clipboard().WriteText(owner, text));
  const ClipboardText read = Win32Clipboard().ReadText();
  EXPECT_EQ(read.status, ClipboardStatus::Text);
  EXPECT_EQ(read.text, text);
  ::DestroyWindow(owner);
}

}  // namespace
}  // namespace sondral
#endif
