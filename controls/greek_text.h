#pragma once
// The controls' text is single-byte Windows-1253 (Greek), as their fonts use the Greek character set. The screen
// gets it as Unicode, so the micro, omega and degree bytes show as those characters whatever code page the
// system runs.
#include <string>
#include <string_view>

namespace sondral {

char16_t Cp1253ToUnicode(unsigned char byte);
std::u16string Cp1253ToUnicode(std::string_view text);

}  // namespace sondral
