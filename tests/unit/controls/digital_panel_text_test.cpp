/*
 * Pins the exact text the digital panel builds in each display mode, and the helpers that text
 * rests on: the pattern builder, FormatFloat, the base-ten logarithm helpers, PrefixIndex and the
 * unit-name escape parser. Whole-string checks go through TextOf, which builds patterns with
 * MakePatterns and passes them, with the other settings, to DigitalPanelText. Parameterised tables
 * keep each expected string next to its inputs. Every DigitalPanelText expectation ends with the
 * same default unit.
 */
#include "controls/digital_panel_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "controls/digital_panel_model.h"
#include "controls/float_text.h"

namespace sondral {
namespace {

// Kept as raw bytes so each expectation is compared byte for byte.
const std::string kDefaultUnit = "\xD9\xB0";  // the default unit: omega, degree

using Mode = DigitalPanelMode;

// The defaults are the most common table settings. Patterns are rebuilt on each call from
// signColumn, precision and expPrecision, so a case that changes precision also gets matching
// patterns. fixPrecision reaches only DigitalPanelText.
std::string TextOf(long double value, Mode mode = Mode::Prefix, int precision = 5, int signColumn = 1,
                   int fixPrecision = 4, int expPrecision = 2) {
  const DigitalPanelPatterns patterns = MakePatterns(signColumn, precision, expPrecision);
  return DigitalPanelText({mode, value, precision, signColumn, fixPrecision, kDefaultUnit, patterns});
}

// Table rows always run with the helper's fix precision 4 and exponent precision 2, because a row
// has no field to change them.
struct TextCase {
  long double value;
  Mode mode;
  int precision;
  int signColumn;
  const char* expected;  // followed by the default unit
};

class DigitalPanelTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(DigitalPanelTextTable, ShowsTheExactText) {
  const TextCase& c = GetParam();
  // c.expected is a C string, so the std::string overload of + joins it with the unit into one
  // std::string.
  EXPECT_EQ(TextOf(c.value, c.mode, c.precision, c.signColumn), c.expected + kDefaultUnit);
}

// Prefix rows scale by the power of a thousand that PrefixIndex picks and cut to precision digits,
// so 123.456 at precision 5 gives 123.45 and 0.2999 gives 299.90 m. Exponent rows round instead,
// so 9.9996 gives 1.000e+01. Hex rows drop the fraction toward zero and print 32-bit two's
// complement, so -255.7 becomes -255 and then FFFFFF01.
INSTANTIATE_TEST_SUITE_P(
    Modes, DigitalPanelTextTable,
    ::testing::Values(
        TextCase{0, Mode::Prefix, 5, 1, "+0.0000 a"},        // zero takes index 0, not the blank
        TextCase{1, Mode::Prefix, 5, 1, "+1.0000  "},        // separator and the blank prefix
        TextCase{123.456, Mode::Prefix, 5, 1, "+123.45  "},  // cut, not rounded
        TextCase{0.2999, Mode::Prefix, 5, 1, "+299.90 m"},
        TextCase{0.3, Mode::Prefix, 5, 1, "+300.00 m"},  // 0.3 lies just below; the lift saves it
        TextCase{-0.0047, Mode::Prefix, 5, 1, "-4.7000 m"}, TextCase{5e15, Mode::Prefix, 5, 1, "+5.0000 P"},
        TextCase{2.2e-6, Mode::Prefix, 5, 1, "+2.2000 \xEC"},  // micro is byte 0xEC
        TextCase{47e3, Mode::Prefix, 3, 1, "+47.0 k"}, TextCase{1e-18L, Mode::Prefix, 5, 1, "+1.0000 a"},
        TextCase{1e21L, Mode::Prefix, 5, 1, "+1.000e+21 "},  // out of the prefix range: exponent text
        TextCase{1e-19L, Mode::Prefix, 5, 1, "+1.000e-19 "}, TextCase{-1e21L, Mode::Prefix, 5, 1, "-1.000e+21 "},
        TextCase{12.5, Mode::Prefix, 5, 0, "12.500  "},
        TextCase{-12.5, Mode::Prefix, 5, 0, "-12.50  "},         // the single section writes a sign anyway
        TextCase{123.456, Mode::Exponent, 5, 1, "+1.235e+02 "},  // rounded, nothing cut
        TextCase{-0.000123456, Mode::Exponent, 5, 1, "-1.235e-04 "}, TextCase{0, Mode::Exponent, 5, 1, "+0.000e+00 "},
        TextCase{9.9996, Mode::Exponent, 5, 1, "+1.000e+01 "},  // rounding carries into the exponent
        TextCase{123.456, Mode::Exponent, 5, 0, "1.235e+02 "},
        TextCase{5, Mode::Exponent, 2, 1, "+5.e+00 "},  // precision 2: no mantissa decimals
        TextCase{5, Mode::Fixed, 5, 1, "+   5.0 "}, TextCase{50, Mode::Fixed, 5, 1, "+  50.0 "},
        TextCase{0.05, Mode::Fixed, 5, 1, "+   0.0 "}, TextCase{-5, Mode::Fixed, 5, 1, "-   5.0 "},
        TextCase{123456, Mode::Fixed, 5, 1, "+123456 "},  // no room left for padding
        TextCase{0.5, Mode::Fixed, 8, 0, "   0.5000 "}, TextCase{255, Mode::Hex, 5, 0, "00FF "},
        TextCase{255.9, Mode::Hex, 5, 0, "00FF "},   // truncated
        TextCase{-1, Mode::Hex, 5, 0, "FFFFFFFF "},  // two's complement, 8 digits
        TextCase{-255.7, Mode::Hex, 5, 0, "FFFFFF01 "}));

// Only the value modulo 2^32 is printed. 2^40 + 0x1234 leaves 0x1234 because 2^40 is a multiple of
// 2^32.
TEST(DigitalPanelText, HexOfValuesBeyond32BitsKeepsTheLow32Bits) {
  EXPECT_EQ(TextOf(12345678901.0L, Mode::Hex, 5, 0), "DFDC1C35 " + kDefaultUnit);
  EXPECT_EQ(TextOf(std::ldexp(1.0L, 40) + 0x1234, Mode::Hex, 5, 0), "1234 " + kDefaultUnit);
  EXPECT_EQ(TextOf(1e300L, Mode::Hex, 5, 0), "0000 " + kDefaultUnit);  // a multiple of 2^32
}

// Hex mode prints zero for non-finite values, while the other modes print an INF text.
TEST(DigitalPanelText, HexOfInfinitiesAndNanIsZero) {
  EXPECT_EQ(TextOf(std::numeric_limits<long double>::infinity(), Mode::Hex, 5, 0), "0000 " + kDefaultUnit);
  EXPECT_EQ(TextOf(-std::numeric_limits<long double>::infinity(), Mode::Hex, 5, 0), "0000 " + kDefaultUnit);
  EXPECT_EQ(TextOf(std::numeric_limits<long double>::quiet_NaN(), Mode::Hex, 5, 0), "0000 " + kDefaultUnit);
}

// Fix precision sets a minimum digit count. 10 pads FF to ten digits, while 1 leaves FF whole,
// because digits are never cut. The default 4 gives the 00FF seen in the table.
TEST(DigitalPanelText, HexPadsToTheFixPrecision) {
  EXPECT_EQ(TextOf(255, Mode::Hex, 5, 0, 10), "00000000FF " + kDefaultUnit);
  EXPECT_EQ(TextOf(255, Mode::Hex, 5, 0, 1), "FF " + kDefaultUnit);
}

// The largest long double below 1e21 must stay on index 12 and read 1000.0 E rather than roll into
// exponent text. The loop then walks up to 1e21 in strides just over 1e16, checking that no index
// passes 12.
TEST(DigitalPanelText, JustBelowTheCeilingStaysOnTheLastPrefix) {
  const long double justBelow = std::nextafter(1e21L, 0.0L);
  ASSERT_TRUE(InPrefixRange(justBelow));
  EXPECT_EQ(PrefixIndex(justBelow), 12);
  EXPECT_EQ(TextOf(justBelow), "+1000.0 E" + kDefaultUnit);
  for (long double v = 9.99e20L; v < 1e21L; v = std::nextafter(v, 1e21L) + 1e16L) {
    ASSERT_LE(PrefixIndex(v), 12);
  }
}

// Indices count powers of a thousand upward from 1e-18 at index 0, so 1 is index 6 and 1000 is
// index 7. The sign is ignored, so -1e6 gives 8, and zero maps to 0.
TEST(DigitalPanelText, PrefixIndexFollowsThePowersOfThousand) {
  EXPECT_EQ(PrefixIndex(0), 0);
  EXPECT_EQ(PrefixIndex(1), 6);
  EXPECT_EQ(PrefixIndex(999), 6);
  EXPECT_EQ(PrefixIndex(1000), 7);
  EXPECT_EQ(PrefixIndex(-1e6L), 8);
  EXPECT_EQ(PrefixIndex(1e-18L), 0);
  EXPECT_EQ(PrefixIndex(1e18L), 12);
}

// In prefix mode with a sign column the positive infinity text has no plus sign, while fixed mode
// writes one.
TEST(DigitalPanelText, NonFiniteValuesHaveAText) {
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(TextOf(inf), "INF " + kDefaultUnit);
  EXPECT_EQ(TextOf(-inf, Mode::Exponent), "-INF " + kDefaultUnit);
  EXPECT_EQ(TextOf(inf, Mode::Fixed), "+INF " + kDefaultUnit);
}

// Signed patterns hold three sections, positive, negative and zero, and the zero section carries a
// plus sign. The prefix pattern keeps 20 decimals whatever the precision. The exponent pattern has
// precision - 2 mantissa decimals and expPrecision exponent digits.
TEST(MakePatterns, BuildsTheSignedAndUnsignedPatterns) {
  const std::string z(20, '0');
  const DigitalPanelPatterns signedPatterns = MakePatterns(1, 5, 2);
  EXPECT_EQ(signedPatterns.prefixPattern, "+0." + z + ";-0." + z + ";+0." + z);
  EXPECT_EQ(signedPatterns.exponentPattern, "+0.000e+00;-0.000e+00;+0.000e+00");
  const DigitalPanelPatterns unsignedPatterns = MakePatterns(0, 5, 3);
  EXPECT_EQ(unsignedPatterns.prefixPattern, "0." + z);
  EXPECT_EQ(unsignedPatterns.exponentPattern, "0.000e+000");
}

// Precision 1 and 2 both give no mantissa decimals, and 3 gives one, so the count does not go
// below zero.
TEST(MakePatterns, LowPrecisionLeavesNoMantissaDecimals) {
  EXPECT_EQ(MakePatterns(1, 1, 2).exponentPattern, "+0.e+00;-0.e+00;+0.e+00");
  EXPECT_EQ(MakePatterns(1, 2, 2).exponentPattern, "+0.e+00;-0.e+00;+0.e+00");
  EXPECT_EQ(MakePatterns(1, 3, 2).exponentPattern, "+0.0e+00;-0.0e+00;+0.0e+00");
}

struct FormatCase {
  const char* pattern;
  long double value;
  const char* expected;
};

class FormatFloatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTable, RendersThePattern) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected);
}

// A half rounds away from zero. A negative value that rounds to zero takes the zero section, and
// with a single section it loses its sign. With 20 decimals, 0.3 shows the binary double's exact
// digits. An exponent written as e- gets a sign only when negative, and the count of exponent
// zeros sets the width.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFloatTable,
    ::testing::Values(FormatCase{"0.00", 0.125L, "0.13"},  // an exact half goes away from zero
                      FormatCase{"0.00", -0.125L, "-0.13"},
                      FormatCase{"+0.00;-0.00;+0.00", -0.001L, "+0.00"},  // rounds to zero: the zero section
                      FormatCase{"0.00", -0.001L, "0.00"}, FormatCase{"0.0000000000", 0.3, "0.3000000000"},
                      FormatCase{"0.00000000000000000000", 0.3, "0.29999999999999998890"},  // the double's exact digits
                      FormatCase{"0.0", 12345678901234567890.0L, "12345678901234567890.0"},
                      FormatCase{"0.000e+00", 1e-4000L, "1.000e-4000"},
                      FormatCase{"0.000e+0000", 6.02e23L, "6.020e+0023"}, FormatCase{"0.0e+00", 9.96L, "1.0e+01"},
                      FormatCase{"0.e+00", 0.5L, "5.e-01"}, FormatCase{"0.000e-00", 1234.5L, "1.235e03"},
                      FormatCase{"0.000e-00", 0.00123456L, "1.235e-03"}));

// IntegerLog10 must be exact at 10^0 through 10^40 and one lower just beneath each. It truncates
// toward zero (0.05 gives -1), while FloorLog10 floors (-2). Both give 0 for zero and NaN, and
// PrefixIndex gives 0 for NaN.
TEST(IntegerLog10, IsExactAtPowersOfTenAndTruncatesTowardZero) {
  for (int n = 0; n <= 40; ++n) {
    // Each power is parsed from decimal text, so it is the nearest long double to 10^n, not a
    // product of repeated multiplications.
    const long double power = std::strtold(("1e" + std::to_string(n)).c_str(), nullptr);
    ASSERT_EQ(IntegerLog10(power), n) << n;
    ASSERT_EQ(IntegerLog10(std::nextafter(power, 0.0L)), n == 0 ? 0 : n - 1) << n;
  }
  EXPECT_EQ(IntegerLog10(0.5L), 0);
  EXPECT_EQ(IntegerLog10(0.05L), -1);
  EXPECT_EQ(FloorLog10(0.05L), -2);
  EXPECT_EQ(FloorLog10(1e-300L), -300);
  EXPECT_EQ(FloorLog10(0), 0);
  EXPECT_EQ(FloorLog10(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(PrefixIndex(std::numeric_limits<long double>::quiet_NaN()), 0);
}

struct UnitCase {
  const char* text;
  std::string expected;
  bool ok;
};

class UnitNameTable : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitNameTable, ReplacesTheEscapes) {
  const UnitCase& c = GetParam();
  const ParsedUnit parsed = ParseUnitName(c.text);
  EXPECT_EQ(parsed.unit, c.expected);
  EXPECT_EQ(parsed.ok, c.ok);
}

// A backslash and its decimal digits add the low byte of that number, so 321 gives 65 and 937
// gives 169. A number that overflows an int stops parsing, keeps the text before it and clears ok.
INSTANTIATE_TEST_SUITE_P(Escapes, UnitNameTable,
                         ::testing::Values(UnitCase{"\\176C",
                                                    "\xB0"
                                                    "C",
                                                    true},
                                           UnitCase{"V", "V", true},
                                           UnitCase{"a\\b", "ab", true},  // a backslash without digits adds nothing
                                           UnitCase{"\\", "", true},
                                           UnitCase{"\\256x", "x", true},  // low byte 0 adds nothing
                                           UnitCase{"\\321", "A", true}, UnitCase{"\\0065\\0066", "AB", true},
                                           UnitCase{"\\2147483647", "\xFF", true},
                                           UnitCase{"V\\2147483648s", "V", false},  // does not fit an int: stops there
                                           UnitCase{"\\937\\176", "\xA9\xB0", true}));

}  // namespace
}  // namespace sondral
