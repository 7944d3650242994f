#pragma once
// Synthesised keyboard and mouse input, so the key and click sequences sent to other programs can be recorded.
#include <cstdint>

namespace sondral {

class InputSynth {
 public:
  virtual ~InputSynth() = default;
  // The key that types the upper-case letter in the active keyboard layout, shift state dropped.
  virtual std::uint8_t VirtualKeyOf(char upperCaseLetter) = 0;
  virtual void KeyDown(std::uint8_t virtualKey) = 0;
  virtual void KeyUp(std::uint8_t virtualKey) = 0;
  // One mouse button event with zero movement, landing where the pointer is.
  virtual void MouseButton(std::uint32_t eventFlag) = 0;
  [[nodiscard]] virtual bool SetCursorPos(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace sondral
