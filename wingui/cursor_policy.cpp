/*
 * Decides the mouse pointer's shape for every window of the user-interface thread. A file-level
 * busy flag, set by SetBusyCursor and read by AnswerSetCursor, makes each WM_SETCURSOR answer with
 * the wait cursor. Otherwise a window's own shape is set only over its client area. Ending the
 * busy span replays a WM_SETCURSOR at the pointer, so the shape reverts without waiting for a
 * mouse move. The hand cursor is loaded once, falling back to one drawn from a character picture.
 */
#include "wingui/cursor_policy.h"

#include <array>
#include <cstdint>

namespace sondral::win {
namespace {

bool busy = false;  // the user-interface thread's, as the cursor is

HCURSOR SystemCursor(LPCSTR id) { return ::LoadCursorA(nullptr, id); }

// A pointing hand of our own, for systems without IDC_HAND (Windows 95): '#' black, '.' white, ' ' see-through.
HCURSOR DrawnHand() {
  constexpr int size = 32;
  static constexpr std::array<const char*, 22> picture = {
      "     ##         ",  //
      "    #..#        ",  //
      "    #..#        ",  //
      "    #..#        ",  //
      "    #..#        ",  //
      "    #..###      ",  //
      "    #..#..###   ",  //
      "    #..#..#..## ",  //
      " ## #..#..#..#.#",  //
      "#..##........#.#",  //
      "#...#..........#",  //
      " #.............#",  //
      " #.............#",  //
      "  #............#",  //
      "  #...........# ",  //
      "   #..........# ",  //
      "   #.........#  ",  //
      "    #........#  ",  //
      "    #........#  ",  //
      "    ##########  ",  //
      "                ",  //
      "                ",
  };
  // These are monochrome masks of one bit per pixel, 32 by 32 in 128 bytes. An AND bit of 1 keeps
  // the screen (see-through); a cleared AND bit gives black with an XOR bit of 0 and white with an
  // XOR bit of 1.
  std::array<std::uint8_t, size * size / 8> andMask;
  std::array<std::uint8_t, size * size / 8> xorMask{};
  andMask.fill(0xFF);
  for (std::size_t row = 0; row < picture.size(); ++row) {
    for (std::size_t column = 0; picture[row][column] != '\0'; ++column) {
      const char pixel = picture[row][column];
      if (pixel == ' ') continue;
      // Each row is 4 bytes. The pixel at row 1, column 5 lands in byte 4, at bit 0x80 >> 5 =
      // 0x04, with the leftmost pixel in the most significant bit.
      const std::size_t byte = row * size / 8 + column / 8;
      const auto bit = static_cast<std::uint8_t>(0x80 >> (column % 8));
      andMask[byte] = static_cast<std::uint8_t>(andMask[byte] & ~bit);
      if (pixel == '.') xorMask[byte] = static_cast<std::uint8_t>(xorMask[byte] | bit);
    }
  }
  // The hot spot is the finger's tip.
  return ::CreateCursor(::GetModuleHandleA(nullptr), 5, 0, size, size, andMask.data(), xorMask.data());
}

HCURSOR HandCursor() {
  // A static initializer runs once, so a drawn cursor is created only once and then reused.
  static const HCURSOR hand = [] {
    const LPCSTR idcHand = MAKEINTRESOURCEA(32649);  // IDC_HAND, Windows 98 and later
    const HCURSOR system = SystemCursor(idcHand);
    return system ? system : DrawnHand();
  }();
  return hand;
}

// Sends WM_SETCURSOR to the window under the pointer when it is one of this thread's, as a mouse move would.
void RefreshPointer() {
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) return;
  const HWND window = ::WindowFromPoint(cursor);
  // Windows of other threads or processes are sent nothing; the arrow is set instead.
  if (!window || ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) {
    ::SetCursor(SystemCursor(reinterpret_cast<LPCSTR>(IDC_ARROW)));
    return;
  }
  const LRESULT hit = ::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
  ::SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(hit, WM_MOUSEMOVE));
}

}  // namespace

HCURSOR CursorOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::HandPoint:
      return HandCursor();
    case CursorShape::UpDown:
      return SystemCursor(reinterpret_cast<LPCSTR>(IDC_SIZENS));
    case CursorShape::Default:
      break;
  }
  return SystemCursor(reinterpret_cast<LPCSTR>(IDC_ARROW));
}

void SetBusyCursor(bool on) {
  busy = on;
  if (busy) {
    ::SetCursor(SystemCursor(reinterpret_cast<LPCSTR>(IDC_WAIT)));
  } else {
    RefreshPointer();
  }
}

bool BusyCursor() { return busy; }

bool AnswerSetCursor(CursorShape own, LPARAM lParam) {
  if (busy) {
    ::SetCursor(SystemCursor(reinterpret_cast<LPCSTR>(IDC_WAIT)));
    return true;
  }
  // LOWORD(lParam) is the hit-test code; over a border or caption the default handling picks the
  // pointer.
  if (own == CursorShape::Default || LOWORD(lParam) != HTCLIENT) return false;
  ::SetCursor(CursorOf(own));
  return true;
}

}  // namespace sondral::win
