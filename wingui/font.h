#pragma once
// A GDI font by face, pixel height (negative: character height) and weight.
#include "platform/win/unique_handle.h"

namespace sondral::win {

inline GdiObject MakeFont(const char* face, int height, bool bold = false) {
  return GdiObject(::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face));
}

inline HFONT AsFont(const GdiObject& font) { return static_cast<HFONT>(font.Get()); }

}  // namespace sondral::win
