/*
 * Formats a long double through a pattern of up to three sections: positive, negative and zero.
 * Each section has a literal prefix, '0' places, an optional point with decimal places, an
 * optional exponent and a literal suffix. The magnitude is expanded into its exact decimal digits
 * from the binary mantissa and exponent, then rounded half up on those digits. A value that rounds
 * to zero takes the zero section.
 */
#include "controls/float_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sondral {
namespace {

// An exact decimal expansion: value = 0.digits x 10^pointPos, digits without leading or trailing zeros.
struct Decimal {
  std::string digits;
  int pointPos = 0;
};

constexpr std::uint32_t limbBase = 1000000000;  // base-1e9 limbs make the decimal text trivial

// Limbs are stored least significant first. A factor up to 2^30 keeps limb x factor + carry inside
// 64 bits, and leftover carry becomes new high limbs.
void MultiplySmall(std::vector<std::uint32_t>& limbs, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& limb : limbs) {
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product % limbBase);
    carry = product / limbBase;
  }
  while (carry) {
    limbs.push_back(static_cast<std::uint32_t>(carry % limbBase));
    carry /= limbBase;
  }
}

std::string LimbsToText(const std::vector<std::uint32_t>& limbs) {
  // The top limb prints unpadded and every lower one as exactly 9 digits, so limbs must not be
  // empty.
  std::string text = std::to_string(limbs.back());
  for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
    const std::string part = std::to_string(*it);
    text += std::string(9 - part.size(), '0') + part;
  }
  return text;
}

// x finite and > 0: x = m * 2^e exactly; m * 2^e or m * 5^k / 10^k written out in full.
Decimal ExactDecimal(long double x) {
  int binaryExponent = 0;
  const long double mantissa = std::frexp(x, &binaryExponent);
  auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
  // Example: 0.75 gives m = 3 x 2^62 and e = -64. Stripping zero bits leaves 3 x 2^-2, and two
  // factors of 5 give digits 75 with 2 fraction digits, pointPos 0.
  int e = binaryExponent - 64;
  while ((m & 1) == 0 && e < 0) {
    m >>= 1;
    ++e;
  }
  std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(m % limbBase),
                                   static_cast<std::uint32_t>(m / limbBase % limbBase),
                                   static_cast<std::uint32_t>(m / limbBase / limbBase)};
  while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
  int fractionDigits = 0;
  for (; e >= 30; e -= 30) MultiplySmall(limbs, 1u << 30);
  if (e > 0) MultiplySmall(limbs, 1u << e);
  for (; e <= -13; e += 13, fractionDigits += 13) MultiplySmall(limbs, 1220703125u);  // 5^13
  for (; e < 0; ++e, ++fractionDigits) MultiplySmall(limbs, 5);
  Decimal result;
  result.digits = LimbsToText(limbs);
  // pointPos is taken before trailing zeros are trimmed, so trimming leaves the value unchanged.
  result.pointPos = static_cast<int>(result.digits.size()) - fractionDigits;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// The first `keep` digits of d as an integer text, rounded half up on the digit after them; "" means zero.
// A rounding carry makes the text one digit longer.
std::string RoundDigits(const Decimal& d, int keep) {
  // A negative keep means the first digit lies below the rounding place, so the value rounds to
  // zero. A keep of 0 can still round up: 0.6 gives "1".
  if (keep < 0) return "";
  std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
  if (static_cast<int>(kept.size()) < keep) kept.append(static_cast<std::size_t>(keep) - kept.size(), '0');
  if (static_cast<std::size_t>(keep) < d.digits.size() && d.digits[static_cast<std::size_t>(keep)] >= '5') {
    int i = keep - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
    // Example: 9.6 kept to 1 digit is "9", and the next digit, 6, carries, giving "10".
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  return kept;
}

bool AllZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

struct Section {
  std::string prefix;
  std::string suffix;
  int integerDigits = 0;
  bool point = false;
  int decimals = 0;
  bool scientific = false;
  bool exponentSignAlways = false;
  int exponentDigits = 0;
};

Section ParseSection(std::string_view text) {
  Section s;
  std::size_t i = 0;
  while (i < text.size() && text[i] != '0' && text[i] != '.') s.prefix += text[i++];
  for (; i < text.size() && text[i] == '0'; ++i) ++s.integerDigits;
  if (i < text.size() && text[i] == '.') {
    s.point = true;
    for (++i; i < text.size() && text[i] == '0'; ++i) ++s.decimals;
  }
  // Example: "+0.00e+00" gives prefix "+", 1 integer place, 2 decimals, an always-signed exponent
  // of 2 digits and the suffix "e".
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E') && (text[i + 1] == '+' || text[i + 1] == '-')) {
    s.scientific = true;
    s.exponentSignAlways = text[i + 1] == '+';
    s.suffix = std::string(1, text[i]);
    for (i += 2; i < text.size() && text[i] == '0'; ++i) ++s.exponentDigits;
  }
  s.suffix += std::string(text.substr(i));
  return s;
}

struct Rendered {
  std::string text;
  bool zero = false;
};

Rendered RenderFixed(const Section& s, long double magnitude) {
  std::string units;
  if (magnitude > 0) {
    const Decimal d = ExactDecimal(magnitude);
    // units counts steps of the last shown decimal. 2.375 with 2 decimals has pointPos 1, keeps 3
    // digits and rounds "237" up to "238", giving "2.38".
    units = RoundDigits(d, d.pointPos + s.decimals);
  }
  const bool zero = AllZero(units);
  const std::size_t width = static_cast<std::size_t>(s.decimals) + static_cast<std::size_t>(s.integerDigits);
  if (units.size() < width) units.insert(0, width - units.size(), '0');
  std::string integer = units.substr(0, units.size() - static_cast<std::size_t>(s.decimals));
  std::string text = integer;
  if (s.point) text += '.' + units.substr(integer.size());
  return {text, zero};
}

Rendered RenderScientific(const Section& s, long double magnitude) {
  const int significant = s.decimals + 1;
  std::string mantissa(static_cast<std::size_t>(significant), '0');
  int exponent = 0;
  bool zero = true;
  if (magnitude > 0) {
    const Decimal d = ExactDecimal(magnitude);
    mantissa = RoundDigits(d, significant);
    exponent = d.pointPos - 1;
    // A carry gives one digit too many, so the last one, a zero, is dropped and the exponent
    // rises: 9.96875 with 1 decimal becomes 1.0e+01.
    if (static_cast<int>(mantissa.size()) > significant) {
      mantissa.pop_back();
      ++exponent;
    }
    zero = false;
  }
  std::string text = mantissa.substr(0, 1);
  if (s.point) text += '.' + mantissa.substr(1);
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < s.exponentDigits) {
    digits.insert(0, static_cast<std::size_t>(s.exponentDigits) - digits.size(), '0');
  }
  const char* sign = exponent < 0 ? "-" : (s.exponentSignAlways ? "+" : "");
  // The suffix starts with the "e" of the pattern; the sign and digits follow it.
  return {text + s.suffix.substr(0, 1) + sign + digits + s.suffix.substr(1), zero};
}

Rendered Render(const Section& s, long double magnitude) {
  Rendered r = s.scientific ? RenderScientific(s, magnitude) : RenderFixed(s, magnitude);
  // Fixed sections take their suffix here; scientific ones already placed it after the mantissa.
  r.text = s.prefix + r.text + (s.scientific ? "" : s.suffix);
  return r;
}

std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  // At most three sections: a further ';' stays inside the third, so "a;b;c;d" gives "a", "b" and
  // "c;d".
  while (sections.size() < 2) {
    const std::size_t end = pattern.find(';', start);
    if (end == std::string_view::npos) break;
    sections.push_back(pattern.substr(start, end - start));
    start = end + 1;
  }
  sections.push_back(pattern.substr(start));
  return sections;
}

// The long double nearest to 10^exponent, so that a value holding a rounded power of ten counts as that power.
long double PowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

std::string FormatFloat(std::string_view pattern, long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const std::vector<std::string_view> sections = SplitSections(pattern);
  const bool negative = value < 0;
  // With one section a negative value renders like its magnitude and gets "-" in front. With more
  // sections, the negative section carries its own sign.
  const std::size_t chosen = negative && sections.size() > 1 ? 1 : 0;
  Rendered r = Render(ParseSection(sections[chosen]), std::fabs(value));
  // A value that rounds to zero takes the zero section when there is one. A single section returns
  // its text without a minus. Otherwise the positive section renders 0, so a tiny negative value
  // loses its sign.
  if (r.zero) {
    if (sections.size() > 2) return Render(ParseSection(sections[2]), 0).text;
    if (sections.size() == 1) return r.text;
    return Render(ParseSection(sections[0]), 0).text;
  }
  if (negative && sections.size() == 1) return "-" + r.text;
  return r.text;
}

int IntegerLog10(long double x) {
  const int n = FloorLog10(x);
  // Truncation toward zero: below 1 that is the ceiling, unless x is itself a power of ten.
  return x < 1 && x != PowerOfTen(n) ? n + 1 : n;
}

int FloorLog10(long double x) {
  if (!(x > 0) || !std::isfinite(x)) return 0;  // no decimal exponent; callers pass finite positive values
  // log10 can land one off close to a power of ten. Comparing x against the nearest long double of
  // 10^n and 10^(n + 1) moves n to the right value.
  int n = static_cast<int>(std::floor(std::log10(x)));
  if (x >= PowerOfTen(n + 1))
    ++n;
  else if (x < PowerOfTen(n))
    --n;
  return n;
}

}  // namespace sondral
