#pragma once
// Which key does what in the Quick Look window, as a table the window looks keys up in: Esc closes, Home shows
// all of both plots, + and - (either row) zoom the waveform about its middle, for a mouse without a wheel;
// Ctrl+O opens another file, Ctrl+C copies the fit, Ctrl+Shift+C copies the window's picture, Ctrl+S saves the
// shown stretch of the sample.
#include <cstdint>

namespace sondral {

enum class QuickLookCommand { None, Close, ShowAll, ZoomIn, ZoomOut, Open, CopyFit, CopyPicture, SaveSample };

// The virtual-key codes as Windows numbers them, so that the table needs no window header.
namespace quick_look_keys {
inline constexpr std::uint32_t escape = 0x1B;     // VK_ESCAPE
inline constexpr std::uint32_t home = 0x24;       // VK_HOME
inline constexpr std::uint32_t add = 0x6B;        // VK_ADD, the keypad's +
inline constexpr std::uint32_t subtract = 0x6D;   // VK_SUBTRACT, the keypad's -
inline constexpr std::uint32_t oemPlus = 0xBB;    // VK_OEM_PLUS, the = + key of the main rows
inline constexpr std::uint32_t oemMinus = 0xBD;   // VK_OEM_MINUS
inline constexpr std::uint32_t backspace = 0x08;  // VK_BACK
inline constexpr std::uint32_t enter = 0x0D;      // VK_RETURN
inline constexpr std::uint32_t numpad0 = 0x60;    // VK_NUMPAD0, the keypad's digits following it
}  // namespace quick_look_keys

// `key`: a virtual-key code (a letter's is its capital); `control`, `shift`: those keys are held. None for a key
// that does nothing here, which the window then leaves to the system.
[[nodiscard]] QuickLookCommand QuickLookKeyCommand(std::uint32_t key, bool control, bool shift = false);

}  // namespace sondral
