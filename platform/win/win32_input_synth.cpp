#include "platform/win/win32_input_synth.h"

#include <windows.h>

namespace sondral {

std::uint8_t Win32InputSynth::VirtualKeyOf(char upperCaseLetter) { return LOBYTE(::VkKeyScanA(upperCaseLetter)); }

void Win32InputSynth::KeyDown(std::uint8_t virtualKey) { ::keybd_event(virtualKey, 0, 0, 0); }

void Win32InputSynth::KeyUp(std::uint8_t virtualKey) { ::keybd_event(virtualKey, 0, KEYEVENTF_KEYUP, 0); }

void Win32InputSynth::MouseButton(std::uint32_t eventFlag) { ::mouse_event(eventFlag, 0, 0, 0, 0); }

bool Win32InputSynth::SetCursorPos(std::int32_t x, std::int32_t y) { return ::SetCursorPos(x, y) != FALSE; }

}  // namespace sondral
