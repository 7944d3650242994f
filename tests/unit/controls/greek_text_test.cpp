/*
 * Checks Cp1253ToUnicode on whole strings and single bytes: ASCII passes unchanged, the unit and
 * prefix bytes the digital panel shows become their characters, and a byte with no character gives
 * U+FFFD.
 */
#include "controls/greek_text.h"

#include <gtest/gtest.h>

#include "controls/digital_panel_text.h"

namespace sondral {
namespace {

TEST(GreekText, TheUnitAndPrefixBytesShowAsTheirCharacters) {
  EXPECT_EQ(Cp1253ToUnicode("\xD9\xB0"), u"\u03A9\u00B0");  // omega, degree
  EXPECT_EQ(Cp1253ToUnicode(PrefixLetters[4]), u'\u03BC');  // micro
  EXPECT_EQ(Cp1253ToUnicode("+1.0 k"), u"+1.0 k");
}

TEST(GreekText, CoversTheWholeGreekAlphabet) {
  // Bytes 0xC1 to 0xD1 map in order, so byte 0xC1 + i is U+0391 + i.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(Cp1253ToUnicode(static_cast<unsigned char>(0xC1 + i)), u'\u0391' + i);
  EXPECT_EQ(Cp1253ToUnicode(static_cast<unsigned char>(0xD2)), u'\uFFFD');  // no final capital sigma
  EXPECT_EQ(Cp1253ToUnicode(static_cast<unsigned char>(0xF2)), u'\u03C2');
  EXPECT_EQ(Cp1253ToUnicode(static_cast<unsigned char>(0x80)), u'\u20AC');
}

}  // namespace
}  // namespace sondral
