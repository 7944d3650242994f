/*
 * Turns a panel value into its display text by mode. The prefix mode scales the value into one of
 * thirteen thousand-steps and adds the prefix letter, and it falls back to the exponent text
 * outside its range. The fixed mode right-aligns the integer part with blanks, and the hex mode
 * prints the low 32 bits. Prefix and fixed text are printed with many decimals and then cut to
 * precision + signColumn + 1 characters. ParseUnitName turns backslash escapes of the unit into
 * bytes.
 */
#include "controls/digital_panel_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "controls/float_text.h"

namespace sondral {
namespace {

constexpr long double prefixFloor = 1e-18L;
constexpr long double prefixCeiling = 1e21L;
constexpr long double attoScale = 1e18L;  // |v| x 1e18 counts in units of the smallest prefix

long double PowerOfThousand(int exponent) {
  long double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 1000;
  for (int i = 0; i > exponent; --i) power /= 1000;
  return power;
}

std::string Cut(const std::string& text, int length) {
  return text.substr(0, static_cast<std::size_t>(length < 0 ? 0 : length));
}

std::string PrefixText(const DigitalTextInput& in) {
  // Example: 0.0033 gives index 5 (the "m" slot), so scaled is 0.0033 x 1000 = 3.3; at index 6 the
  // letter is the blank and the value is not scaled.
  const int q = PrefixIndex(in.value);
  const long double scaled = in.value * PowerOfThousand(6 - q);
  // Lifts a value lying a hair below a round number (0.3 is 0.29999...) before the digits are cut.
  const long double lifted = scaled * (1 + 0.5L / std::pow(10.0L, in.precision));
  // The prefix pattern carries 20 decimals, so Cut decides how many digits show, not FormatFloat.
  // With a sign column and precision 4, 3.3 becomes "+3.300" and 330 becomes "+330.0".
  const std::string digits = FormatFloat(in.patterns.prefixPattern, lifted);
  return Cut(digits, in.precision + in.signColumn + 1) + ' ' + PrefixLetters[q] + std::string(in.unitName);
}

std::string ExponentText(const DigitalTextInput& in) {
  return FormatFloat(in.patterns.exponentPattern, in.value) + ' ' + std::string(in.unitName);
}

std::string FixedText(const DigitalTextInput& in) {
  const long double magnitude = std::fabs(in.value);
  std::string text = in.value < 0 ? "-" : (in.signColumn == 1 ? "+" : "");
  // Blanks right-align the integer part in fixPrecision columns. With fixPrecision 4, 12.5 has
  // IntegerLog10 1 and gets 2 blanks, and 0.5 has IntegerLog10 0 and gets 3, like every magnitude
  // up to 0.1; an infinity gets none.
  int padding = in.fixPrecision - 1;
  if (magnitude > 0.1L) padding = std::isfinite(magnitude) ? in.fixPrecision - 1 - IntegerLog10(magnitude) : 0;
  if (padding > 0) text.append(static_cast<std::size_t>(padding), ' ');
  text += FormatFloat("0.000000000000000000", magnitude);
  return Cut(text, in.precision + in.signColumn + 1) + ' ' + std::string(in.unitName);
}

// The low 32 bits of the truncated value; 0 for infinities and NaN, which have no integer part.
std::uint32_t Low32Bits(long double v) {
  if (!std::isfinite(v)) return 0;
  long double wrapped = std::fmod(std::trunc(v), 4294967296.0L);
  // Negative values wrap like two's complement: -1 becomes 4294967295, printed as FFFFFFFF.
  if (wrapped < 0) wrapped += 4294967296.0L;
  return static_cast<std::uint32_t>(wrapped);
}

std::string HexText(const DigitalTextInput& in) {
  char digits[32];
  // fixPrecision is the minimum digit count, zero-padded on the left; snprintf keeps at most 31
  // characters.
  std::snprintf(digits, sizeof digits, "%0*lX", in.fixPrecision, static_cast<unsigned long>(Low32Bits(in.value)));
  return std::string(digits) + ' ' + std::string(in.unitName);
}

std::string Zeros(int count) { return std::string(static_cast<std::size_t>(count < 0 ? 0 : count), '0'); }

}  // namespace

DigitalPanelPatterns MakePatterns(int signColumn, int precision, int expPrecision) {
  const std::string z = Zeros(20);
  // Mantissa decimals are precision - 2: with precision 4 and expPrecision 2 each signed section
  // reads "+0.00e+00".
  const std::string m = Zeros(precision - 2);
  const std::string e = Zeros(expPrecision);
  if (signColumn == 1) {
    return {"+0." + z + ";-0." + z + ";+0." + z, "+0." + m + "e+" + e + ";-0." + m + "e+" + e + ";+0." + m + "e+" + e};
  }
  return {"0." + z, "0." + m + "e+" + e};
}

bool InPrefixRange(long double v) {
  const long double magnitude = std::fabs(v);
  return v == 0 || (magnitude >= prefixFloor && magnitude < prefixCeiling);
}

int PrefixIndex(long double v) {
  if (v == 0) return 0;
  // From 1e-18 up the product is at least 1, so n is its floor exponent: 4700 gives 4.7e21, n 21,
  // q 7, the "k" slot.
  const int n = IntegerLog10(std::fabs(v) * attoScale);
  const int q = n / 3;
  // Just below 1e21 the product may round up to 1e39: the table ends at index 12.
  return q < 0 ? 0 : (q >= prefixCount ? prefixCount - 1 : q);
}

std::string DigitalPanelText(const DigitalTextInput& in) {
  switch (in.mode) {
    case DigitalPanelMode::Prefix:
      return InPrefixRange(in.value) ? PrefixText(in) : ExponentText(in);
    case DigitalPanelMode::Exponent:
      return ExponentText(in);
    case DigitalPanelMode::Fixed:
      return FixedText(in);
    case DigitalPanelMode::Hex:
      return HexText(in);
  }
  return {};
}

ParsedUnit ParseUnitName(std::string_view text) {
  ParsedUnit result{"", true};
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      result.unit += text[i++];
      continue;
    }
    ++i;
    std::int64_t code = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      code = code * 10 + (text[i] - '0');
      if (code > std::numeric_limits<std::int32_t>::max()) {
        result.ok = false;
        return result;
      }
      anyDigit = true;
    }
    const auto byte = static_cast<unsigned char>(code & 0xFF);
    // Only the low byte counts: "\321" gives 321 & 0xFF = 65, the letter A. A backslash without
    // digits, or a code whose low byte is 0, adds nothing.
    if (anyDigit && byte != 0) result.unit += static_cast<char>(byte);
  }
  return result;
}

}  // namespace sondral
