#pragma once
// Numbers as C's "%g" prints them: six significant digits, the shorter of fixed and exponent notation, trailing
// zeros removed, a point as decimal separator whatever the locale. Correctly rounded with exact ties to even and
// the same in every build; no printf, whose runtimes differ on ties (10.15625: "10.1562" or "10.1563").
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sondral {

inline constexpr std::size_t maxGTextLength = 13;  // "-1.79769e+308"
inline constexpr std::size_t gTextRoom = 24;       // bytes the writers below may touch at `out`

// Writes the text (no NUL) at `out` and returns its end.
char* FormatG(double value, char* out);

// Lays out numbers already rounded to six significant digits (100000 to 999999) whose decimal exponent is
// `exponent10`, that is digits × 10^(exponent10 - 5). Made once for a run of numbers of one decade.
class DigitsLayout {
 public:
  explicit DigitsLayout(int exponent10);

  // Writes the text of a positive number (touching up to gTextRoom bytes at `out`) and returns its end.
  char* Apply(std::uint32_t digits, char* out) const { return Apply(digits / 1000, digits % 1000, out); }

  // The same, given the digits as their first three (100 to 999) and their last three (0 to 999).
  char* Apply(std::uint32_t high, std::uint32_t low, char* out) const {
    const std::uint64_t word = DigitsWord(high, low);
    const int kept = 8 - std::countl_zero(word ^ asciiZeros) / 8;  // digits before the trailing zeros
    switch (kind_) {
      case Kind::WholePart: {
        const std::uint64_t text = (word & wholeMask_) | pointAtWhole_ | ((word & ~wholeMask_) << 8);
        std::memcpy(out, &text, sizeof text);
        return out + (kept > whole_ ? kept + 1 : whole_);
      }
      case Kind::FractionOnly:
        std::memcpy(out, "0.000000", 8);
        std::memcpy(out + whole_, &word, sizeof word);
        return out + whole_ + kept;
      case Kind::Exponent:
        break;
    }
    return WithExponent(word, kept, out);
  }

 private:
  static_assert(std::endian::native == std::endian::little, "digit words are stored byte by byte, lowest first");
  enum class Kind { WholePart, FractionOnly, Exponent };
  static constexpr std::uint64_t asciiZeros = 0x303030303030;

  // The six ASCII digits, the first in the lowest byte (the order they have in memory).
  static std::uint64_t DigitsWord(std::uint32_t high, std::uint32_t low);
  char* WithExponent(std::uint64_t word, int kept, char* out) const;

  Kind kind_;
  int exponent10_;
  int whole_;                  // WholePart: digits before the point; FractionOnly: length of "0.0..."
  std::uint64_t wholeMask_;    // the bytes of the whole part
  std::uint64_t pointAtWhole_; // '.' in the byte after them
};

// One number, with its sign.
char* LayOutG(bool negative, std::uint32_t digits, int exponent10, char* out);

inline std::uint64_t DigitsLayout::DigitsWord(std::uint32_t high, std::uint32_t low) {
  struct Triples {
    std::uint32_t text[1000];
    constexpr Triples() : text() {
      for (std::uint32_t i = 0; i < 1000; ++i) {
        text[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
      }
    }
  };
  static constexpr Triples triples;
  return std::uint64_t{triples.text[high]} | std::uint64_t{triples.text[low]} << 24;
}

}  // namespace sondral
