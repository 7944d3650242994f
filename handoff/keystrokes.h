#pragma once
// Keys and clicks as the outside programs expect them: press, release, tap, Alt/Ctrl chords, clicks where the
// pointer is. Nothing is sent once the program began closing.
#include <cstdint>

#include "handoff/sequence_guard.h"
#include "platform/input_synth.h"

namespace sondral {

class Keystrokes {
 public:
  Keystrokes(InputSynth& input, const SequenceGuard& guard) : input_(input), guard_(guard) {}

  void Press(std::uint8_t virtualKey);
  void Release(std::uint8_t virtualKey);
  void Tap(std::uint8_t virtualKey);
  void TapLetter(char upperCaseLetter);
  // Holds the modifier (Alt, Ctrl) around one letter.
  void Chord(std::uint8_t modifier, char upperCaseLetter);
  void LeftClick();
  void RightClick();

 private:
  void Mouse(std::uint32_t eventFlag);

  InputSynth& input_;
  const SequenceGuard& guard_;
};

}  // namespace sondral
