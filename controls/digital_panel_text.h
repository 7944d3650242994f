#pragma once
// The text a digital value panel shows for its value: each display mode, the SI prefixes and the unit escapes.
// Single-byte Windows-1253 (Greek) text: 0xEC is the micro sign, 0xD9 omega, 0xB0 the degree sign.
#include <string>
#include <string_view>

namespace sondral {

enum class DigitalPanelMode { Prefix, Exponent, Fixed, Hex };

// Prefix of 1e-18 (index 0) up to 1e18 (index 12), one byte each; index 6 is the blank of the unit itself.
inline constexpr char PrefixLetters[] = "afpn\xECm kMGTPE";
inline constexpr int prefixCount = 13;

struct DigitalPanelPatterns {
  std::string prefixPattern;
  std::string exponentPattern;
};

DigitalPanelPatterns MakePatterns(int signColumn, int precision, int expPrecision);

struct DigitalTextInput {
  DigitalPanelMode mode;
  long double value;
  int precision;
  int signColumn;
  int fixPrecision;
  std::string_view unitName;
  const DigitalPanelPatterns& patterns;
};

std::string DigitalPanelText(const DigitalTextInput& input);

// True when the Prefix mode can show v with a prefix; otherwise it falls back to the exponent text.
bool InPrefixRange(long double v);
// The SI prefix index of v in the prefix range (0 for zero), kept within the table.
int PrefixIndex(long double v);

struct ParsedUnit {
  std::string unit;  // on failure: what was built before the bad escape
  bool ok;           // false when an escape's digits do not fit an int
};
// "\" followed by decimal digits stands for the byte of that code (its low byte; 0 adds nothing).
ParsedUnit ParseUnitName(std::string_view text);

}  // namespace sondral
