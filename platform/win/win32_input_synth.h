#pragma once
// Synthesised keys and clicks through the system's input queue: they go to whatever window is in front.
#include "platform/input_synth.h"

namespace sondral {

class Win32InputSynth : public InputSynth {
 public:
  std::uint8_t VirtualKeyOf(char upperCaseLetter) override;
  void KeyDown(std::uint8_t virtualKey) override;
  void KeyUp(std::uint8_t virtualKey) override;
  void MouseButton(std::uint32_t eventFlag) override;
  bool SetCursorPos(std::int32_t x, std::int32_t y) override;
};

}  // namespace sondral
