/*
 * Maps a virtual-key code and the Ctrl and Shift states to a Quick Look command. Escape, Home and
 * the plus and minus keys ignore the modifiers, while O, C and S act only with Ctrl held.
 */
#include "viewer/quick_look_keys.h"

namespace sondral {

QuickLookCommand QuickLookKeyCommand(std::uint32_t key, bool control, bool shift) {
  namespace keys = quick_look_keys;
  switch (key) {
    case keys::escape:
      return QuickLookCommand::Close;
    case keys::home:
      return QuickLookCommand::ShowAll;
    case keys::add:
    case keys::oemPlus:
      return QuickLookCommand::ZoomIn;
    case keys::subtract:
    case keys::oemMinus:
      return QuickLookCommand::ZoomOut;
    case 'O':
      return control ? QuickLookCommand::Open : QuickLookCommand::None;
    case 'C':
      if (!control) return QuickLookCommand::None;
      return shift ? QuickLookCommand::CopyPicture : QuickLookCommand::CopyFit;
    case 'S':
      return control ? QuickLookCommand::SaveSample : QuickLookCommand::None;
    // Keys named in quick_look_keys but missing here, such as Backspace, Enter and the keypad
    // digits, also give None.
    default:
      return QuickLookCommand::None;
  }
}

}  // namespace sondral
