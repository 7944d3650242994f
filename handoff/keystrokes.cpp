/*
 * Sends synthesised keys and mouse buttons through the InputSynth, checking the guard before every
 * single press or release, so a close stops a sequence between any two events; taps, chords and
 * clicks are built from these.
 */
#include "handoff/keystrokes.h"

#include "handoff/outside_programs.h"

namespace sondral {

void Keystrokes::Press(std::uint8_t virtualKey) {
  if (!guard_.Closing()) input_.KeyDown(virtualKey);
}

void Keystrokes::Release(std::uint8_t virtualKey) {
  if (!guard_.Closing()) input_.KeyUp(virtualKey);
}

void Keystrokes::Tap(std::uint8_t virtualKey) {
  Press(virtualKey);
  Release(virtualKey);
}

void Keystrokes::TapLetter(char upperCaseLetter) { Tap(input_.VirtualKeyOf(upperCaseLetter)); }

// The modifier goes down before the letter's tap and up after it, so the program sees one chord
// such as Alt+V.
void Keystrokes::Chord(std::uint8_t modifier, char upperCaseLetter) {
  Press(modifier);
  TapLetter(upperCaseLetter);
  Release(modifier);
}

void Keystrokes::LeftClick() {
  Mouse(mouseLeftDown);
  Mouse(mouseLeftUp);
}

void Keystrokes::RightClick() {
  Mouse(mouseRightDown);
  Mouse(mouseRightUp);
}

void Keystrokes::Mouse(std::uint32_t eventFlag) {
  if (!guard_.Closing()) input_.MouseButton(eventFlag);
}

}  // namespace sondral
